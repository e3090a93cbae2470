/*
 * Every public function hands a painting lambda to drawn, which paints it onto a 16 × 16
 * transparent, antialiased pixmap and wraps the result in a QIcon. No image files are read: the
 * colours and coordinates all live in the lambdas.
 */
#include "windows/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace tarvelo::glyphs {

namespace {

// Side of every pixmap in pixels; the coordinates in the lambdas are chosen to fit this square.
constexpr int kGlyphSize = 16;

// The transparent fill comes first, so only the painted shapes show against the tool bar. The
// painter works in pixmap pixels until a lambda translates or rotates it.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

} // namespace

QIcon openFolder()
{
    // Half-pixel coordinates put a one-pixel pen's stroke on pixel centres, which keeps
    // antialiased edges sharp. The lid is drawn after the body, so it covers the body's lower
    // part.
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(QRectF(1.5, 4.5, 11, 9));
        QPainterPath lid;
        lid.moveTo(3.5, 7.5);
        lid.lineTo(15.5, 7.5);
        lid.lineTo(12.5, 13.5);
        lid.lineTo(1.5, 13.5);
        lid.closeSubpath();
        p.setBrush(QColor(255, 235, 140));
        p.drawPath(lid);
    });
}

QIcon arrowPointer()
{
    return drawn([](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(4, 1);
        arrow.lineTo(4, 14);
        arrow.lineTo(7, 11);
        arrow.lineTo(9.5, 15);
        arrow.lineTo(11.5, 14);
        arrow.lineTo(9, 10);
        arrow.lineTo(13, 10);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    });
}

QIcon pencil()
{
    return drawn([](QPainter& p) {
        // Moving the origin to the centre before rotating turns the pencil about the middle of the
        // icon, and the body and tip are drawn around that origin.
        p.translate(8, 8);
        p.rotate(45);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawRect(QRectF(-2.5, -7.5, 5, 10));
        QPainterPath tip;
        tip.moveTo(-2.5, 2.5);
        tip.lineTo(2.5, 2.5);
        tip.lineTo(0, 7);
        tip.closeSubpath();
        p.setBrush(QColor(230, 200, 150));
        p.drawPath(tip);
    });
}

QIcon eraser()
{
    return drawn([](QPainter& p) {
        p.translate(8, 8);
        p.rotate(-35);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 130, 150));
        p.drawRect(QRectF(-6.5, -3.5, 7, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, -3.5, 6, 7));
    });
}

QIcon thickStroke()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
    });
}

QIcon thinStroke()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
    });
}

QIcon bentReturnArrow()
{
    return drawn([](QPainter& p) {
        QPainterPath bend;
        bend.moveTo(13, 2);
        bend.lineTo(13, 10);
        bend.lineTo(4, 10);
        p.setPen(QPen(QColor(0, 70, 160), 2));
        // With no brush, the open bent path is only stroked, not filled.
        p.setBrush(Qt::NoBrush);
        p.drawPath(bend);
        QPainterPath head;
        head.moveTo(1, 10);
        head.lineTo(6, 6);
        head.lineTo(6, 14);
        head.closeSubpath();
        // The head is a filled triangle with no outline, in the same colour as the stroke.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 70, 160));
        p.drawPath(head);
    });
}

QIcon paintBucket()
{
    return drawn([](QPainter& p) {
        p.translate(7, 8);
        p.rotate(-30);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(-4.5, -4.5, 9, 9));
        // Returns to plain pixmap coordinates, so the drop sits upright at the lower right
        // whatever the bucket's rotation.
        p.resetTransform();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 200));
        p.drawEllipse(QRectF(11, 10, 4, 5));
    });
}

} // namespace tarvelo::glyphs
