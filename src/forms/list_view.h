#pragma once

#include "forms/geometry.h"

#include <QTreeWidget>

namespace forms {

// A list view in report view: captioned columns, rows counted from 1 whose first column is the
// row's text and the others its sub-items (counted from 1), at most one selected row. MouseUp
// carries the button and shift masks and the pointer's position in the control.
class ListView : public Placed<QTreeWidget> {
    Q_OBJECT
public:
    explicit ListView(QWidget *container);

    // Rows are selected whole, not by their first cell.
    void setFullRowSelect(bool on);
    bool fullRowSelect() const { return m_fullRow; }

    // Adds a left-aligned column; returns its index, counted from 1.
    int addColumnHeader(const QString &caption, int width);
    int columnHeaderCount() const { return m_columns; }
    QString columnCaption(int column) const;
    int columnWidth(int column) const;

    // Appends a row with the given text; returns its index, counted from 1.
    int addListItem(const QString &text);
    int listItemCount() const { return topLevelItemCount(); }
    QString listItemText(int row) const;
    bool setSubItem(int row, int subItem, const QString &text);
    QString subItem(int row, int subItem) const;

    // 0 when no row is selected.
    int selectedRow() const;
    // Selects the row alone; refused for a row that does not exist.
    bool selectRow(int row);

    // Column headers that neither look nor act like buttons.
    void setFlatHeader();
    bool hasFlatHeader() const;

    void setColours(const QColor &back, const QColor &fore);

signals:
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_fullRow = false;
    int m_columns = 0;
};

} // namespace forms
