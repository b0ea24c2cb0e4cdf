/*
 * Runs the program's windows: form wraps a QMainWindow whose client widget holds controls placed
 * in twips, and calls the Form_Load, Form_Unload and Form_Resize handlers. Every way a window goes
 * passes through unload: the close box, Escape and the end of a test's modal hook. unload asks
 * Form_Unload, then clears the instance slot, hides the window, ends any modal loop and schedules
 * deletion. Showing fits the window inside the screen's available area with the frame as it then
 * appears, and fits it again at the first paint when the real frame turns out different.
 */
#include "platform/form.h"

#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/window_place.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QTimer>
#include <QEventLoop>
#include <QFont>
#include <QMenuBar>
#include <QStatusBar>

namespace lumetrix {

namespace {
std::function<void(form&)> modal_hook;
}

int twips(double value)
{
    // Example: 1500 twips give 100 pixels, and 7 twips (about 0.47 px) give 0.
    return static_cast<int>(round_half_even(value / twips_per_pixel));
}

void place_twips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void move_twips(QWidget* control, int left, int top)
{
    control->move(twips(left), twips(top));
}

QFont vb_font(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

form::form(QWidget* parent) : QMainWindow(parent), client_(new QWidget(this))
{
    // The window is destroyed only by unload's deleteLater, never by Qt on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(client_);
}

form::~form() = default;

void form::load()
{
    Form_Load();
}

void form::show_modeless()
{
    if (unloaded_)
        return;
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void form::show_modal(QWidget* owner)
{
    if (unloaded_)
        return;
    if (owner)
        center_on(owner);
    setWindowModality(Qt::ApplicationModal);
    show();
    // With a test hook no event loop runs, and the QPointer guards against the hook having
    // destroyed the window.
    if (modal_hook) {
        QPointer<form> self(this);
        modal_hook(*this);
        if (self && !self->unloaded_)
            self->unload();
        return;
    }
    QEventLoop loop;
    // unload quits this loop through modal_loop_, which is how show_modal returns once the window
    // has been unloaded.
    modal_loop_ = &loop;
    QPointer<form> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self)
        self->modal_loop_ = nullptr;
}

bool form::unload()
{
    // A call made from inside Form_Unload returns false without asking again; once the window is
    // unloaded, later calls just return true.
    if (unloaded_ || unloading_)
        return unloaded_;
    unloading_ = true;
    int cancel = 0;
    Form_Unload(cancel);
    unloading_ = false;
    if (cancel != 0)
        return false;
    unloaded_ = true;
    // The slot is cleared first so the next instance() builds a fresh window, and the window is
    // hidden before the visibility check so that it no longer counts.
    forget_instance();
    hide();
    if (modal_loop_)
        modal_loop_->quit();
    deleteLater();
    // The program ends when its last window has gone.
    if (QGuiApplication::quitOnLastWindowClosed() && !any_window_visible())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}

bool form::any_window_visible()
{
    const auto widgets = QApplication::topLevelWidgets();
    // Only form windows count; other top-level widgets, such as a file dialog, do not.
    for (QWidget* w : widgets)
        if (w->isVisible() && qobject_cast<form*>(w))
            return true;
    return false;
}

void form::set_client_size_twips(int width, int height)
{
    client_twips_ = QSize(width, height);
    apply_client_size();
}

void form::apply_client_size()
{
    client_->setMinimumSize(0, 0);
    menu_height_ = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // The menu bar is added on top of the design size: 4500 by 3000 twips with a 22-pixel menu bar
    // give a 300 by 222 window.
    resize(twips(client_twips_.width()), twips(client_twips_.height()) + menu_height_);
}

void form::showEvent(QShowEvent* event)
{
    // A menu bar added after the size was set would take its height from
    // the client area: the window grows by it instead.
    if (client_twips_.isValid() && windowState() == Qt::WindowNoState) {
        const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        if (menu != menu_height_)
            apply_client_size();
    }
    QMainWindow::showEvent(event);
    // Only shows the program asked for set the focus and fit the window, not shows the window
    // system reports on its own.
    if (!event->spontaneous()) {
        focus_confirm_first();
        keep_inside_screen();
        refit_when_framed_ = true;
    }
}

void form::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (isVisible())
        note_window_frame_margins(frame_margins_now());
}

void form::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // A window shown before any other was framed could only guess its frame:
    // by its first paint the window manager has framed it, so fit it again.
    if (refit_when_framed_) {
        refit_when_framed_ = false;
        const QMargins frame = frame_margins_now();
        note_window_frame_margins(frame);
        if (!frame.isNull() && frame != assumed_frame_)
            keep_inside_screen();
    }
}

void form::keep_inside_screen()
{
    // A maximized, full-screen or minimized window is left where the window system put it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QMargins frame = window_frame_margins(frame_margins_now());
    assumed_frame_ = frame;
    const QRect outer = geometry().marginsAdded(frame);
    const QPoint place = place_inside(outer, available_area());
    // The client area's own place, so that the frame's size does not depend
    // on whether the window system knows it yet.
    if (place != outer.topLeft())
        setGeometry(QRect(geometry().topLeft() + (place - outer.topLeft()), size()));
}

void form::focus_confirm_first()
{
    if (!confirm_ || focusWidget())
        return;
    // The control the window would give the focus to first: when that is some
    // other push button, Enter would press it, so the confirming one takes it.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        // Controls outside this window, and hidden, disabled or untabbable ones, are skipped; only
        // the first control that remains decides.
        if (!isAncestorOf(next) || !next->isVisibleTo(this) || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QPushButton*>(next) && next != confirm_.data())
            confirm_->setFocus(Qt::OtherFocusReason);
        return;
    }
}

QMargins form::frame_margins_now() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void form::set_dialog_keys(QAbstractButton* confirm)
{
    confirm_ = confirm;
}

QAbstractButton* form::confirm_button() const
{
    return confirm_.data();
}

void form::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window only when the control with the focus left them.
    if (confirm_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            // Escape goes through close(), so Form_Unload can still cancel it.
            close();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && confirm_->isEnabled()
            && confirm_->isVisible()) {
            confirm_->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void form::fix_border(fixed_border kind)
{
    // setFixedSize makes the current size both the minimum and the maximum.
    setWindowFlags((kind == fixed_border::dialog ? Qt::Dialog : Qt::Window) | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
}

void form::center_on_screen()
{
    const QSize screen = screen_size();
    // Uses integer halves: a 300-pixel-wide window on a 1920-pixel screen goes to x 810.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void form::center_on(QWidget* owner)
{
    if (!owner) {
        center_on_screen();
        return;
    }
    const QRect g = owner->frameGeometry();
    // Centres on the owner's frame, using this window's size without its own frame.
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
}

void form::set_mouse_pointer(mouse_pointer pointer)
{
    pointer_ = pointer;
    // Only the hourglass sets a cursor; any other pointer returns to the inherited one.
    if (pointer == mouse_pointer::hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void form::set_modal_hook(std::function<void(form&)> hook)
{
    modal_hook = std::move(hook);
}

void form::closeEvent(QCloseEvent* event)
{
    // The window stays open when Form_Unload cancels; otherwise unload() hides it.
    event->ignore();
    unload();
}

void form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

}  // namespace lumetrix
