#include "forms/picture_box.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace forms {

namespace {

// The border of a bordered box, in front of everything in the box and masked to its one-pixel ring:
// a child that reaches into the border is hidden there, and the pointer over the border reaches no
// child (nor the box, whose coordinates begin inside the border).
class BorderRing : public QWidget {
public:
    explicit BorderRing(QWidget *box) : QWidget(box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        fit();
        show();
    }

    void fit() {
        const QRect whole = parentWidget()->rect();
        setGeometry(whole);
        setMask(QRegion(whole).subtracted(QRegion(whole.adjusted(1, 1, -1, -1))));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
};

void fitRing(QWidget *ring) {
    if (ring)
        static_cast<BorderRing *>(ring)->fit();
}

} // namespace

PictureBox::PictureBox(QWidget *container) : Control(container) {}

PictureBox::~PictureBox() = default;

void PictureBox::setBackColor(const QColor &colour) {
    // The background change ends an open session's painter first: the image is filled afresh.
    m_session.reset();
    if (!m_image.isNull())
        m_image.fill(Qt::transparent);
    // The box fills itself whole: what lies under it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
    Control::setBackColor(colour);
}

void PictureBox::setBorder(bool border) {
    if (border == m_border)
        return;
    const QPoint before = innerArea().topLeft();
    m_border = border;
    const QPoint shift = innerArea().topLeft() - before;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || widget == m_borderRing)
            continue;
        widget->move(widget->pos() + shift);
        if (border)
            widget->installEventFilter(this);
        else
            widget->removeEventFilter(this);
    }
    if (border)
        m_borderRing = new BorderRing(this);
    else
        delete m_borderRing;
    update();
}

QRect PictureBox::innerArea() const {
    return m_border ? rect().adjusted(1, 1, -1, -1) : rect();
}

void PictureBox::keepBorderInFront() {
    if (m_borderRing && children().constLast() != m_borderRing)
        m_borderRing->raise();
}

void PictureBox::childEvent(QChildEvent *event) {
    Control::childEvent(event);
    QObject *child = event->child();
    // A child made or raised later would lie in front of the border.
    if (m_border && event->added() && child->isWidgetType() && child != m_borderRing) {
        child->installEventFilter(this);
        keepBorderInFront();
    }
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ZOrderChange && watched != m_borderRing && watched->parent() == this)
        keepBorderInFront();
    return Control::eventFilter(watched, event);
}

void PictureBox::resizeEvent(QResizeEvent *event) {
    fitRing(m_borderRing);
    Control::resizeEvent(event);
}

void PictureBox::setPersistentImage(bool on) {
    m_persistent = on;
    if (on)
        ensureImage();
}

void PictureBox::ensureImage() {
    // The image cannot grow under an open painter; a session draws on the size it began with.
    if (m_session)
        return;
    const QSize wanted = innerArea().size().expandedTo(m_image.size());
    if (m_image.size() == wanted && !m_image.isNull())
        return;
    QImage grown(wanted.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void PictureBox::sizeSet() {
    fitRing(m_borderRing);
    if (m_persistent)
        ensureImage();
    Control::sizeSet();
}

PictureBox::DrawingSession::DrawingSession(PictureBox &box) : m_box(box) {
    box.ensureImage();
    // An inner session leaves the outer one's painter alone.
    if (!box.m_session) {
        box.m_session = std::make_unique<QPainter>(&box.m_image);
        m_opened = true;
    }
}

PictureBox::DrawingSession::~DrawingSession() {
    if (!m_opened)
        return;
    m_box.m_session.reset();
    m_box.update();
}

QPainter &PictureBox::painter() {
    return *m_session;
}

void PictureBox::Cls() {
    if (m_session) {
        m_session->setCompositionMode(QPainter::CompositionMode_Source);
        m_session->fillRect(m_image.rect(), Qt::transparent);
        m_session->setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (!m_image.isNull()) {
        m_image.fill(Qt::transparent);
    }
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, const QColor &colour) {
    std::unique_ptr<DrawingSession> own;
    if (!m_session)
        own = std::make_unique<DrawingSession>(*this);
    QPainter &p = painter();
    if (p.pen().color() != colour || p.pen().widthF() != 1)
        p.setPen(colour);
    p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    CurrentX = x2;
    CurrentY = y2;
}

void PictureBox::Print(const QString &text) {
    std::unique_ptr<DrawingSession> own;
    if (!m_session)
        own = std::make_unique<DrawingSession>(*this);
    QPainter &p = painter();
    // In a session the painter keeps font and pen from one text to the next.
    if (p.font() != font())
        p.setFont(font());
    if (p.pen().color() != ForeColor() || p.pen().widthF() != 1)
        p.setPen(ForeColor());
    const QPointF at = toPixels(CurrentX, CurrentY);
    const QFontMetricsF metrics = p.fontMetrics();
    // Drawn at its baseline: the text's top-left corner lies at the text position.
    p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    CurrentX = 0;
    CurrentY += metrics.height() * scaleFactor();
}

void PictureBox::setFontSize(double points) {
    if (font().pointSizeF() == points)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void PictureBox::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    const QRect inner = innerArea();
    // Only the exposed part: a strip or ruler thousands of pixels wide shows a window's width.
    // Rectangle by rectangle: a marker moved across a ruler exposes two thin strips, not the box
    // between them. The border ring paints the border.
    for (const QRect &exposed : event->region()) {
        p.fillRect(exposed, BackColor());
        const QRect drawn = exposed & inner;
        if (!m_image.isNull() && !drawn.isEmpty())
            p.drawImage(drawn.topLeft(), m_image, drawn.translated(-inner.topLeft()));
    }
}

PictureBox *copyControl(const PictureBox &source) {
    auto *copy = new PictureBox(source.parentWidget());
    copy->hide();
    copy->place(source.Left(), source.Top(), source.Width(), source.Height());
    copy->setBackColor(source.BackColor());
    copy->setForeColor(source.ForeColor());
    copy->setBorder(source.hasBorder());
    copy->setScaleFactor(source.scaleFactor());
    copy->setFont(source.font());
    copy->setPersistentImage(source.persistentImage());
    return copy;
}

} // namespace forms
