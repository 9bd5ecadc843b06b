/*
 * Presents a tree widget as a flat table whose rows and columns callers count from 1, while Qt
 * counts both from 0. Columns come first, because their number decides which sub-items a row
 * accepts; rows are then appended and their cells filled in. Lookups check the index and answer
 * with empty text, 0 or false when it names nothing.
 */
#include "forms/list_view.h"

#include "forms/control.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace forms {

ListView::ListView(QWidget *container) : Placed<QTreeWidget>(container) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(false);
    // A new tree widget starts with one column; removing it keeps the widget's count equal to
    // m_columns.
    setColumnCount(0);
    // A stretched last section would override the width given to addColumnHeader.
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListView::setFullRowSelect(bool on) {
    m_fullRow = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(on);
}

int ListView::addColumnHeader(const QString &caption, int width) {
    ++m_columns;
    setColumnCount(m_columns);
    QTreeWidgetItem *labels = headerItem();
    labels->setText(m_columns - 1, caption);
    labels->setTextAlignment(m_columns - 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The section exists only once the column count has been raised, so the width comes last.
    header()->resizeSection(m_columns - 1, width);
    return m_columns;
}

QString ListView::columnCaption(int column) const {
    if (column < 1 || column > m_columns)
        return QString();
    return headerItem()->text(column - 1);
}

int ListView::columnWidth(int column) const {
    if (column < 1 || column > m_columns)
        return 0;
    return header()->sectionSize(column - 1);
}

int ListView::addListItem(const QString &text) {
    auto *row = new QTreeWidgetItem(this);
    row->setText(0, text);
    // The constructor has already appended the row to the tree, which owns it, so the new count is
    // also the row's index.
    return topLevelItemCount();
}

QString ListView::listItemText(int row) const {
    const QTreeWidgetItem *item = row >= 1 ? topLevelItem(row - 1) : nullptr;
    return item ? item->text(0) : QString();
}

bool ListView::setSubItem(int row, int subItem, const QString &text) {
    QTreeWidgetItem *item = row >= 1 ? topLevelItem(row - 1) : nullptr;
    // Column 0 holds the row's own text, so sub-item n sits in Qt column n without a shift: with
    // three columns, 1 and 2 are valid.
    if (!item || subItem < 1 || subItem >= m_columns)
        return false;
    item->setText(subItem, text);
    return true;
}

QString ListView::subItem(int row, int subItem) const {
    const QTreeWidgetItem *item = row >= 1 ? topLevelItem(row - 1) : nullptr;
    if (!item || subItem < 1 || subItem >= m_columns)
        return QString();
    return item->text(subItem);
}

int ListView::selectedRow() const {
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? 0 : indexOfTopLevelItem(selected.constFirst()) + 1;
}

bool ListView::selectRow(int row) {
    QTreeWidgetItem *item = row >= 1 ? topLevelItem(row - 1) : nullptr;
    if (!item)
        return false;
    // The Rows flag selects the whole row even while the selection behaviour is by single cell.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void ListView::setFlatHeader() {
    header()->setSectionsClickable(false);
    header()->setHighlightSections(false);
    header()->setSectionsMovable(false);
}

bool ListView::hasFlatHeader() const {
    return !header()->sectionsClickable();
}

void ListView::setColours(const QColor &back, const QColor &fore) {
    QPalette p = palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, fore);
    setPalette(p);
}

void ListView::mouseReleaseEvent(QMouseEvent *event) {
    // The view finishes its own handling first, so a MouseUp handler finds it up to date.
    QTreeWidget::mouseReleaseEvent(event);
    // Releases reach the view through its viewport; the handler measures from the control itself.
    const QPointF at = viewport()->mapTo(this, event->position().toPoint());
    emit MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), at.x(), at.y());
}

} // namespace forms
