#pragma once
// A small square LED; switched off it still shows its colour (a colour key).
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iLedRectangleX : public instrument_widget, public led_model {
    Q_OBJECT
public:
    explicit iLedRectangleX(QWidget* parent = nullptr);
    ~iLedRectangleX() override;
    led_model& model() { return *this; }
    const led_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(14, 14); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return BackGroundColor() <= 0xFFFFFF; }
};

}  // namespace lumetrix
