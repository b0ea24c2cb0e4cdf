#pragma once
// A vertical linear gauge. With MinMaxUserCanMove a double-click brings the
// maximum pointer back to the pointer.
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iLinearGaugeX : public instrument_widget, public linear_gauge_model {
    Q_OBJECT
public:
    explicit iLinearGaugeX(QWidget* parent = nullptr);
    ~iLinearGaugeX() override;
    linear_gauge_model& model() { return *this; }
    const linear_gauge_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(60, 200); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return !BackGroundTransparent(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace lumetrix
