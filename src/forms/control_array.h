#pragma once

#include <QPointer>
#include <map>

namespace forms {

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

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::map<int, QPointer<T>> m_items;
};

} // namespace forms
