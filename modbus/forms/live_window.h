#pragma once
// What the Varnox and Rudlex live windows share: the design of the system
// they show (live_design) and its count, interval and installed marks
// (live_slots_state), the title and time-resolution frame, the tab
// control with six slots, the refresh timer and its tick skeleton, the menus
// "Setup" and "About" and the number-of-systems dialog. Each window adds its
// own displays and what a tick shows of a slot.
#include "instruments/iLedRoundX.h"
#include "instruments/iStripChartX.h"
#include "modbus/live_design.h"
#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/form.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace lumetrix {

class strip_chart_model;

// Places an instrument widget from a twips box.
template <class W>
W* add_instrument(QWidget* parent, twips_box box)
{
    auto* w = new W(parent);
    place_twips(w, box.left, box.top, box.width, box.height);
    return w;
}

class live_window : public form {
    Q_OBJECT
public:
    // The windows' control arrays: a control per slot, or per slot and item.
    template <class T>
    using controls = control_array<T>;

    live_window(const live_design& design, live_slots_state state);
    ~live_window() override;

    const live_design& design() const { return design_; }

    QGroupBox* frame_resolution;
    control_array<QRadioButton> opt_res{0, 3};
    control_array<QLabel> Lbl_opt_res{0, 3};
    QLabel* Label3;
    QLabel* Image1;
    QAction* setup;
    QAction* about;

    // The slots' tab control (SSTab1 of the Varnox window, SSTab2 of the Rudlex one).
    QTabWidget* slot_tabs() const { return tabs_; }
    QTimer* refresh_timer() const { return timer_; }
    // Ticks run so far in this load (tests).
    int tick_count() const { return ticks_; }

    void opt_res_Click(int index);
    void setup_Click();
    void about_Click();

    // The timer at the system's interval, enabled; and disabled.
    void start_timer();
    void stop_timer();
    // One refresh tick: every slot below the count as it stands, copied and
    // shown where some load installed it. Nothing here gives the event loop
    // a turn: returning ends the tick, so no frame lands inside a copy.
    void tick();

protected:
    // The chart of a slot (time resolution, tests).
    virtual strip_chart_model& chart_of(int slot) = 0;
    // Copy and show an installed slot's block.
    virtual void refresh_slot(int slot) = 0;
    // After a counted slot, installed or not.
    virtual void after_slot(int slot) {}
    // Shows the window's own number-of-systems dialog modal.
    virtual void show_setup() = 0;

    // "2 min" .. "24 h" on the labels, then "2 min" chosen (its handler runs).
    void start_resolution();
    // The count from its key, stored in the program-wide count.
    void read_count();
    // Tab captions and the installed marks for the count of this load.
    void install_slots();
    // The page of a slot's tab.
    QWidget* slot_page(int slot) const;

    // The three relay LEDs of a slot, each with its label at label_left
    // beside it (or below, when label_left is the LED's left), a row apart.
    struct relay_row {
        control_array<iLedRoundX>& led;
        control_array<QLabel>& label;
    };
    void add_relay_leds(QWidget* parent, int slot, std::array<relay_row, 3> rows, twips_box first_led, int label_left,
                        int pitch);

    // The charts' ModeToggle (a double-click) to the window's handler.
    template <class F>
    void on_mode_toggle(const control_array<iStripChartX>& charts, F* receiver, void (F::*handler)(int))
    {
        charts.for_each([&](int index, iStripChartX* chart) {
            connect(chart, &iStripChartX::ModeToggle, receiver,
                    [receiver, handler, index] { (receiver->*handler)(index); });
        });
    }

    void Form_Unload(int& cancel) override;

private:
    const live_design& design_;
    live_slots_state state_;
    QTabWidget* tabs_;
    QTimer* timer_;
    int ticks_ = 0;
};

// The number-of-systems dialog of both live windows: a scroll bar 1..6 that
// sets the count at once and "Store" that writes it.
class live_setup : public form {
    Q_OBJECT
public:
    live_setup(const live_design& design, live_slots_state state);

    QLabel* Label2;
    QLineEdit* Text_num_sensors;
    QScrollBar* scroll_max_sys;
    QPushButton* Cmd_store;

    void scroll_max_sys_Change();
    void Cmd_store_Click();

protected:
    void Form_Load() override;

private:
    const live_design& design_;
    live_slots_state state_;
};

}  // namespace lumetrix

class Frm_modsetup : public lumetrix::window<Frm_modsetup, lumetrix::live_setup> {
    Q_OBJECT
public:
    Frm_modsetup();
};

class Frm_modsetup_RU : public lumetrix::window<Frm_modsetup_RU, lumetrix::live_setup> {
    Q_OBJECT
public:
    Frm_modsetup_RU();
};
