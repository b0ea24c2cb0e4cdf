/*
 * A dial widget that is also its own angular_gauge_model, so model() returns the object itself.
 * Painting comes through instrument_widget, and the picture counts as opaque unless the model's
 * background is transparent.
 */
#pragma once
// A dial with sections, ticks and one needle.
#include "instruments/gauge_models.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iAngularGaugeX : public instrument_widget, public angular_gauge_model {
    Q_OBJECT
public:
    explicit iAngularGaugeX(QWidget* parent = nullptr);
    ~iAngularGaugeX() override;
    angular_gauge_model& model() { return *this; }
    const angular_gauge_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(160, 160); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return !BackGroundTransparent(); }
};

}  // namespace lumetrix
