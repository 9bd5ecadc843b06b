#pragma once

#include "forms/geometry.h"

#include <QListWidget>

namespace forms {

// A list of text entries with at most one selected. Entries are counted from 0; ListIndex is the
// selected entry's index, -1 when none is selected. An index that names no entry is refused.
class ListBox : public Placed<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget *container);

    void AddItem(const QString &text);
    int ListCount() const { return count(); }
    // The entry's text; empty text for an index that names no entry.
    QString List(int index) const;
    // Replaces the entry's text in place.
    bool setList(int index, const QString &text);
    QStringList entries() const;

    int ListIndex() const;
    bool setListIndex(int index);

    // Width in pixels over which the entries can be scrolled sideways; 0 for the contents' width.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return m_extent; }

    void setColours(const QColor &back, const QColor &fore);
    // A flat one-pixel border instead of the sunken frame.
    void setFlat(bool flat);

protected:
    void updateGeometries() override;

private:
    int m_extent = 0;
};

} // namespace forms
