#pragma once
// The control builder: places the controls of a window design from twips
// rectangles, with the design's fonts and &HBBGGRR colours, and wires their
// handlers. Design captions never clip: where one does not fit its box in our
// font, the box grows. Texts are always plain text, never markup, since many
// come from log files.
#include "platform/control_array.h"
#include "platform/twips_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QApplication;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lumetrix {

// What a design says about a control beyond its box; unset members keep the
// control's defaults.
struct look {
    std::optional<QFont> font;
    std::optional<std::uint32_t> fore;  // &HBBGGRR
    std::optional<std::uint32_t> back;  // &HBBGGRR
    Qt::Alignment align = {};           // labels and text boxes; labels default to top left
};

// The design's two font families.
QFont arial(double points, bool bold = false);
QFont ms_sans_serif(double points = 8.25, bool bold = false);

void set_back_color(QWidget* control, std::uint32_t colour);
void set_fore_color(QWidget* control, std::uint32_t colour);

QLabel* add_label(QWidget* parent, const QString& caption, twips_box box, const look& style = {});
QPushButton* add_button(QWidget* parent, const QString& caption, twips_box box, const look& style = {});
// A frame whose top line runs through its caption, as in the designs.
QGroupBox* add_frame(QWidget* parent, const QString& caption, twips_box box, const look& style = {});
// Where a frame from add_frame draws its caption; empty without one.
QRect frame_caption_rect(const QGroupBox* frame);
QRadioButton* add_option(QWidget* parent, const QString& caption, twips_box box, const look& style = {});
QCheckBox* add_check(QWidget* parent, const QString& caption, twips_box box, const look& style = {});
QLineEdit* add_text_box(QWidget* parent, const QString& text, twips_box box, const look& style = {});
// A picture at left/top; a zero width or height takes the pixmap's size.
QLabel* add_picture(QWidget* parent, const QPixmap& pixmap, twips_box box);

// Grows a control so that its caption shows whole: a label keeps its width
// and wraps its words unless one word is wider; other controls grow sideways.
void fit_caption(QWidget* control);

// Windows habits the design relies on: Arial and MS Sans Serif drawn with the
// metric-compatible Liberation Sans, MS Sans Serif 8.25 as the default font,
// and Enter on a focused button clicking it. Called once at start-up.
void install_desktop_conventions(QApplication& app);

namespace detail {
void connect_click(QAbstractButton* control, QObject* receiver, std::function<void()> handler);
void connect_click(QAction* control, QObject* receiver, std::function<void()> handler);
// Labels, pictures and frames: a click is a press and release of the left button on the control.
void connect_click(QWidget* control, QObject* receiver, std::function<void()> handler);
void connect_double_click(QWidget* control, QObject* receiver, std::function<void()> handler);
}  // namespace detail

// Wires a control's Click handler. Check boxes and option buttons run it only
// when their state really changes (an option only when it becomes selected),
// whether the user or the program changed it.
template <class C, class F>
void on_click(C* control, F* receiver, void (F::*handler)())
{
    detail::connect_click(control, receiver, [receiver, handler] { (receiver->*handler)(); });
}

// The same for a control array: the handler gets the control's index.
template <class C, class F>
void on_click(const control_array<C>& controls, F* receiver, void (F::*handler)(int))
{
    controls.for_each([&](int index, C* control) {
        detail::connect_click(control, receiver, [receiver, handler, index] { (receiver->*handler)(index); });
    });
}

template <class C, class F>
void on_double_click(C* control, F* receiver, void (F::*handler)())
{
    detail::connect_double_click(control, receiver, [receiver, handler] { (receiver->*handler)(); });
}

template <class C, class F>
void on_double_click(const control_array<C>& controls, F* receiver, void (F::*handler)(int))
{
    controls.for_each([&](int index, C* control) {
        detail::connect_double_click(control, receiver, [receiver, handler, index] { (receiver->*handler)(index); });
    });
}

}  // namespace lumetrix
