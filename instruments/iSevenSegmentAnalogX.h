/*
 * A seven-segment numeric display widget that is also its own seven_segment_model, so model()
 * returns the object itself. Painting goes through instrument_widget, and the picture is always
 * reported as opaque.
 */
#pragma once
// A numeric display of seven-segment digits.
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iSevenSegmentAnalogX : public instrument_widget, public seven_segment_model {
    Q_OBJECT
public:
    explicit iSevenSegmentAnalogX(QWidget* parent = nullptr);
    ~iSevenSegmentAnalogX() override;
    seven_segment_model& model() { return *this; }
    const seven_segment_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return true; }
};

}  // namespace lumetrix
