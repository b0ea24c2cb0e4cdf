/*
 * A bar and line plot widget that is also its own plot_model, so model() returns the object
 * itself. Painting goes through instrument_widget, and the picture is always reported as opaque.
 */
#pragma once
// A bar / line plot widget on the plot model.
#include "instruments/plot_model.h"
#include "instruments/instrument_widget.h"

namespace lumetrix {

class iPlotX : public instrument_widget, public plot_model {
    Q_OBJECT
public:
    explicit iPlotX(QWidget* parent = nullptr);
    ~iPlotX() override;
    plot_model& model() { return *this; }
    const plot_model& model() const { return *this; }
    QSize sizeHint() const override { return QSize(400, 250); }

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return true; }
};

}  // namespace lumetrix
