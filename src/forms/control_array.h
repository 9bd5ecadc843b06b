#pragma once

#include "forms/control.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

namespace forms {

// A new or moved control lies in front of the others of its layer: a drawn one in front of the
// drawn controls but behind every windowed one, a windowed one in front of everything.
inline void placeInStack(QWidget *control) {
    auto *c = qobject_cast<Control *>(control);
    if (c && c->isDrawn() && control->parentWidget())
        stackDrawnBehind(control->parentWidget());
    else
        control->raise();
}

// Moves the control into another container at the same Left and Top there, keeping whether it
// is shown.
inline void setContainer(QWidget *control, QWidget *container) {
    const bool shown = !control->isHidden();
    const QPoint at = control->pos() - innerOrigin(control->parentWidget());
    control->setParent(container);
    control->move(at + innerOrigin(container));
    placeInStack(control);
    if (shown)
        control->show();
}

// Indexed family of like controls. Elements can be added at run time, at any index; a handler of the
// family receives the element's index.
template <class T> class ControlArray {
public:
    void add(int index, T *control) { m_items[index] = control; }
    void remove(int index) { m_items.erase(index); }

    // The element, or nullptr when there is none at that index.
    T *operator[](int index) const {
        auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : it->second.data();
    }
    bool contains(int index) const { return m_items.count(index) != 0; }
    int LBound() const { return m_items.empty() ? 0 : m_items.begin()->first; }
    int UBound() const { return m_items.empty() ? -1 : m_items.rbegin()->first; }
    int Count() const { return int(m_items.size()); }

    // Creates the element at index as a hidden copy of element 0 in element 0's container (each
    // control type offers its copyControl). Refused (nullptr) when the index is taken or there is
    // no element 0.
    T *Load(int index) {
        const T *source = (*this)[0];
        if (!source || index < 0 || contains(index))
            return nullptr;
        T *copy = copyControl(*source);
        placeInStack(copy);
        add(index, copy);
        for (const auto &hook : m_eachHooks)
            hook(index, copy);
        return copy;
    }

    // Runs the hook for every element there is and for each one Load creates later, so that a
    // family's handlers (connected here) reach the elements made at run time too.
    void forEachElement(std::function<void(int index, T *control)> hook) {
        for (const auto &[index, control] : m_items)
            if (control)
                hook(index, control.data());
        m_eachHooks.push_back(std::move(hook));
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::map<int, QPointer<T>> m_items;
    std::vector<std::function<void(int, T *)>> m_eachHooks;
};

} // namespace forms
