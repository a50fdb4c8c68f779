/*
 * Paints a lamp that lets mouse events pass through. A rectangle kind is filled with its lit
 * colour only while lit, and any other kind is a grey-outlined circle in the lit colour or black.
 * Both setters repaint only when the value really changes.
 */
#include "ui/LampWidget.h"

#include <QPainter>

namespace corvane {

LampWidget::LampWidget(ShapeKind kind, QColor litColour, QWidget* parent)
    : QWidget(parent), kind_(kind), litColour_(litColour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LampWidget::SetLit(bool lit) {
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

void LampWidget::SetLitColour(QColor colour) {
    if (litColour_ != colour) {
        litColour_ = colour;
        update();
    }
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (kind_ == ShapeKind::Rectangle) {
        if (lit_) {
            painter.fillRect(rect(), litColour_);
        }
        return;
    }
    // Antialiased, in logical pixels: the painter draws it smooth at any scale factor.
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline wholly inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(lit_ ? litColour_ : QColor(Qt::black));
    painter.drawEllipse(circle);
}

}  // namespace corvane
