#pragma once

#include <QColor>
#include <QWidget>

#include "controls/Control.h"

// A filled shape: a round lamp or indicator, filled solid in its colour when lit and dark (its
// black background showing through) when not; or a rectangle such as a pole, filled solid in its
// colour when lit and transparent when not.

namespace corvane {

class LampWidget final : public QWidget {
public:
    LampWidget(ShapeKind kind, QColor litColour, QWidget* parent);
    void SetLit(bool lit);
    bool Lit() const { return lit_; }
    void SetLitColour(QColor colour);
    QColor LitColour() const { return litColour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeKind kind_;
    QColor litColour_;
    bool lit_ = false;
};

}  // namespace corvane
