#pragma once
// A round LED: on shows ActiveColor, off InactiveColor (a dimmed ActiveColor
// unless one was set).
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iLedRoundX : public instrument_widget, public led_model {
    Q_OBJECT
public:
    explicit iLedRoundX(QWidget* parent = nullptr);
    ~iLedRoundX() override;
    led_model& model() { return *this; }
    const led_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(18, 18); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return BackGroundColor() <= 0xFFFFFF; }
};

}  // namespace lumetrix
