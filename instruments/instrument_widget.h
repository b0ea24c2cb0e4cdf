#pragma once
// The common ground of the instrument widgets: repaints are scheduled, never
// done per change, and the widget renders through the same routine into an
// image as on screen.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace lumetrix {

class instrument_widget : public QWidget {
    Q_OBJECT
public:
    explicit instrument_widget(QWidget* parent = nullptr);

    // The instrument as drawn, at the widget's size (or the given one).
    QImage render_image(QSize size = QSize()) const;
    // Paint events handled so far (tests).
    int paint_count() const { return paint_count_; }

protected:
    virtual void paint_on(QPainter& painter, const QRectF& area) const = 0;
    // True while the picture covers every pixel of the widget: then what
    // lies beneath (a frame, the window) is not repainted with it.
    virtual bool opaque_picture() const { return false; }
    // The on-screen painting; by default paint_on over the whole widget.
    virtual void paint_screen();
    // Model changes land here: at most one repaint per min interval.
    void schedule_repaint();
    void set_min_repaint_interval(int ms) { min_interval_ms_ = ms; }
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void follow_opacity();

    QTimer throttle_;
    QElapsedTimer last_paint_;
    bool pending_ = false;
    int min_interval_ms_ = 0;
    int paint_count_ = 0;
};

}  // namespace lumetrix
