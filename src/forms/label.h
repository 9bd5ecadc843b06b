#pragma once

#include "forms/control.h"

namespace forms {

enum class BackStyle { Transparent, Opaque };
enum class BorderStyle { None, FixedSingle };

// A caption drawn on its container's surface. It takes mouse events, and a caption written by the
// program raises Change at once.
class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget *container, const QString &caption = QString());

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    BackStyle backStyle() const { return m_backStyle; }
    void setBackStyle(BackStyle style);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // With AutoSize the label takes the width and height of its caption on every caption change,
    // its left and top staying.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitCaption();
    // The caption's advance, measured with the painter's font on the first paint after a caption or
    // font change: labels repaint far more often than they change, and a measure shapes the text.
    int advance(const QFontMetrics &metrics);

    QString m_caption;
    BackStyle m_backStyle = BackStyle::Transparent;
    BorderStyle m_borderStyle = BorderStyle::None;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    int m_advance = 0;
    bool m_measured = false;
};

// A copy of the label's design (place, caption, colours, styles, font, AutoSize), hidden, in the
// same container.
Label *copyControl(const Label &source);

} // namespace forms
