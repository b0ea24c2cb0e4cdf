#pragma once
// A numeric text display with a unit and an error text.
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iAnalogDisplayX : public instrument_widget, public analog_display_model {
    Q_OBJECT
public:
    explicit iAnalogDisplayX(QWidget* parent = nullptr);
    ~iAnalogDisplayX() override;
    analog_display_model& model() { return *this; }
    const analog_display_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(120, 30); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return true; }
};

}  // namespace lumetrix
