#include "forms/list_box.h"

#include <QScrollBar>

namespace forms {

ListBox::ListBox(QWidget *container) : Placed<QListWidget>(container) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setFlat(false);
}

void ListBox::AddItem(const QString &text) {
    addItem(text);
}

QString ListBox::List(int index) const {
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

bool ListBox::setList(int index, const QString &text) {
    QListWidgetItem *entry = item(index);
    if (!entry)
        return false;
    entry->setText(text);
    return true;
}

QStringList ListBox::entries() const {
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

int ListBox::ListIndex() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.constFirst());
}

bool ListBox::setListIndex(int index) {
    if (index == -1) {
        clearSelection();
        setCurrentRow(-1);
        return true;
    }
    if (index < 0 || index >= count())
        return false;
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

void ListBox::setHorizontalExtent(int pixels) {
    m_extent = qMax(0, pixels);
    updateGeometries();
}

void ListBox::updateGeometries() {
    // The list's own pass limits the range to the entries' widths, which would pull a position
    // within the extent back.
    const int sideways = horizontalScrollBar()->value();
    QListWidget::updateGeometries();
    if (m_extent <= 0)
        return;
    // The extent, not the entries' widths, sets how far the list scrolls sideways. The bar's
    // presence follows the box's own width, never the range: a range that showed and hid the bar
    // would resize the viewport and lay the list out again, endlessly.
    const bool wider = m_extent > width();
    setHorizontalScrollBarPolicy(wider ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setRange(0, wider ? qMax(0, m_extent - viewport()->width()) : 0);
    horizontalScrollBar()->setValue(sideways);
}

void ListBox::setColours(const QColor &back, const QColor &fore) {
    QPalette p = palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, fore);
    setPalette(p);
}

void ListBox::setFlat(bool flat) {
    if (flat) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
}

} // namespace forms
