#pragma once
// The window model: every window class has one program-wide instance, created
// and loaded (Form_Load) on first use; unloading runs Form_Unload and destroys
// it, so the next use starts afresh. Controls sit at absolute positions given
// in twips (15 twips per pixel) on the client widget.
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QEventLoop;

namespace lumetrix {

constexpr int twips_per_pixel = 15;
// Twips to pixels, halves to even.
int twips(double value);
// Places a control at Left, Top, Width, Height given in twips.
void place_twips(QWidget* control, int left, int top, int width, int height);
void move_twips(QWidget* control, int left, int top);
QFont vb_font(const QString& family, double points, bool bold = false);

enum class mouse_pointer { normal = 0, hourglass = 11 };

template <class F, class Base>
class window;

class form : public QMainWindow {
    Q_OBJECT
public:
    explicit form(QWidget* parent = nullptr);
    ~form() override;

    // Shows the window modeless; it is already loaded (instance() loads it).
    void show_modeless();
    // Shows the window modal and returns when it has been unloaded.
    void show_modal(QWidget* owner = nullptr);
    // Runs Form_Unload; unless it cancels, hides the window and destroys the
    // instance (later, so handlers still on the stack stay valid). true when unloaded.
    bool unload();
    bool unloaded() const { return unloaded_; }
    bool is_modal_shown() const { return modal_loop_ != nullptr; }

    // The widget the controls are placed on (the client area).
    QWidget* client() const { return client_; }
    void set_client_size_twips(int width, int height);
    // A fixed border: the window keeps the size it has when this is called,
    // so call it once the constructor has sized it. A dialog border also
    // gives the window a dialog's frame.
    enum class fixed_border { single, dialog };
    void fix_border(fixed_border kind);
    void center_on_screen();
    void center_on(QWidget* owner);
    // A dialog: Escape closes it as its close box does, and Enter presses
    // `confirm` unless another button has the focus. Main windows keep
    // Escape and Enter for their controls.
    void set_dialog_keys(QAbstractButton* confirm);
    QAbstractButton* confirm_button() const;
    bool is_dialog() const { return !confirm_.isNull(); }

    void set_mouse_pointer(mouse_pointer pointer);
    mouse_pointer current_mouse_pointer() const { return pointer_; }

    // True while any window of the program is shown.
    static bool any_window_visible();

    // Tests: called for every modal window once it shows; a window the hook
    // leaves loaded is unloaded after it, so a test never blocks.
    static void set_modal_hook(std::function<void(form&)> hook);

protected:
    virtual void Form_Load() {}
    // Set cancel to non-zero to keep the window.
    virtual void Form_Unload(int& cancel) {}
    virtual void Form_Resize() {}

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Called once by instance() right after construction.
    void load();

private:
    virtual void forget_instance() = 0;
    template <class F, class Base>
    friend class window;

    void apply_client_size();
    QMargins frame_margins_now() const;
    // Moves the window, frame included, inside the screen's available area;
    // every window does so when it shows.
    void keep_inside_screen();
    void focus_confirm_first();

    QWidget* client_;
    QSize client_twips_;   // the design size of the client area, once set
    int menu_height_ = 0;  // the menu bar's height the window size allowed for
    QEventLoop* modal_loop_ = nullptr;
    bool unloaded_ = false;
    bool unloading_ = false;
    mouse_pointer pointer_ = mouse_pointer::normal;
    QMargins assumed_frame_;  // the frame the last fit into the screen allowed for
    bool refit_when_framed_ = false;
    QPointer<QAbstractButton> confirm_;  // set: a dialog, with its keys
};

// Base of every window class F: `class frmX : public window<frmX>`. Twin
// windows share a design through a Base derived from form:
// `class FrmOMD : public window<FrmOMD, sensor_viewer>`.
template <class F, class Base = form>
class window : public Base {
public:
    using Base::Base;
    ~window() override
    {
        if (slot_ == this)
            slot_ = nullptr;
    }

    // The program-wide instance, created and loaded on first use. A window
    // that unloads itself inside Form_Load is returned still (destroyed later)
    // but is no longer the instance.
    static F& instance()
    {
        if (!slot_) {
            F* created = new F();
            slot_ = created;
            created->load();
            return *created;
        }
        return *slot_;
    }
    static F* loaded_instance() { return slot_; }
    static bool is_loaded() { return slot_ != nullptr; }
    // VB's Unload of a window that may not be loaded.
    static void unload_if_loaded()
    {
        if (slot_)
            slot_->unload();
    }

private:
    void forget_instance() override
    {
        if (slot_ == this)
            slot_ = nullptr;
    }
    static inline F* slot_ = nullptr;
};

}  // namespace lumetrix
