#pragma once
// The one design of the two cylinder bar-chart windows (frmbarpic: speed,
// Frmbarpic2: thermosignal): a bar plot, the cylinder names under the bars,
// the engine texts and the record's time.
#include "platform/control_array.h"
#include "platform/form.h"
#include "varnox/bar_values.h"

class QLabel;

namespace lumetrix {

class iPlotX;

class bar_picture : public form {
    Q_OBJECT
public:
    QLabel* Lbl_zyl;
    control_array<QLabel> Lbl_bar{0, 23};
    QLabel* Lbl_time;
    QLabel* Lbl_mtyp1;
    QLabel* Lbl_mtyp2;

    iPlotX& plot() { return *plot_; }
    // Form_Load's plot set-up, from the engine of that moment.
    void set_up(const log_header& header);
    // Bar names and engine texts of this engine; the others hidden.
    void place_labels(const log_header& header, std::int16_t speedbar_mode);
    // One record's bars (or the emptied plot) and its time.
    void show_record(const log_header& header, const bar_values& bars);

protected:
    struct design {
        const char* plot_name;
        double label_span;
        bar_plot_setup (*setup)(const log_header&);
    };
    explicit bar_picture(const design& d);

private:
    design design_;
    iPlotX* plot_;
};

}  // namespace lumetrix

class frmbarpic : public lumetrix::window<frmbarpic, lumetrix::bar_picture> {
    Q_OBJECT
public:
    frmbarpic();
    lumetrix::iPlotX* iPlotX_angle;
};

class Frmbarpic2 : public lumetrix::window<Frmbarpic2, lumetrix::bar_picture> {
    Q_OBJECT
public:
    Frmbarpic2();
    lumetrix::iPlotX* iPlotX_thermo;
};
