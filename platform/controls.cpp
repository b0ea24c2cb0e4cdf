/*
 * Builds window controls from design boxes and styles, and wires their Click and DblClick
 * handlers. Each add_ function creates a widget on its parent, applies the look, places it and
 * then grows it with fit_caption. Event filters turn raw mouse and key events into clicks for
 * widgets that have no click signal. connect_click picks the signal that fits each button kind.
 * design_frame paints frames with the line through the caption, and install_desktop_conventions
 * sets up the fonts and the Enter filter once for the application.
 */
#include "platform/controls.h"

#include "platform/colour.h"
#include "platform/form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

namespace lumetrix {

namespace {

constexpr auto liberation_sans = "Liberation Sans";

// Applies only what the look sets; everything else keeps the control's own font and palette. The
// alignment member is not used here but by add_label and add_text_box.
void apply_look(QWidget* control, const look& style)
{
    if (style.font)
        control->setFont(*style.font);
    if (style.back)
        set_back_color(control, *style.back);
    if (style.fore)
        set_fore_color(control, *style.fore);
}

// The order is font, then box, then fit_caption. fit_caption measures the caption in the control's
// current font against its current width and height, so it must run last. It only ever grows the
// box.
template <class C>
C* place(C* control, twips_box box, const look& style)
{
    apply_look(control, style);
    place_twips(control, box.left, box.top, box.width, box.height);
    fit_caption(control);
    return control;
}

// Runs a handler on a double-click of the control it watches.
class double_click_filter : public QObject {
public:
    // The filter is a child of the receiver, so Qt deletes it with the receiver rather than with
    // the watched control.
    double_click_filter(QObject* owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            handler_();
        // The event is never consumed, so the control still gets its own double-click.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Runs a handler when the left button is released over the control it watches.
class click_filter : public QObject {
public:
    click_filter(QObject* owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            // Only a left-button release inside the control's rectangle counts, so dragging off
            // the control before releasing runs nothing.
            if (mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint()))
                handler_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Enter on a focused button clicks it, as Space does.
class enter_clicks_filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed on the application and sees every object's key presses. Anything
        // but Return or Enter on an enabled push button passes through untouched.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        // Returning true stops the key press here, after click() has already run the button's
        // clicked connections.
        button->click();
        return true;
    }
};

// A titled frame drawn as the design draws it: the etched line runs through
// the middle of the caption, so children placed one caption height down
// (240 twips in the designs) sit clear of both.
class design_frame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Draws the etched line as a Mid rectangle and a Light one offset by one pixel, with their
    // tops on the caption's vertical centre. It then blanks the caption rectangle and draws the
    // title in the gap. A caption 13 pixels high at y 0 has its centre at 6, so the line runs 6
    // pixels down.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect caption = frame_caption_rect(this);
        const int line = caption.isEmpty() ? 0 : caption.center().y();
        const QRect box = rect().adjusted(0, line, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.adjusted(1, 1, 0, 0));
        if (caption.isEmpty())
            return;
        painter.fillRect(caption, palette().brush(backgroundRole()));
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextSingleLine, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }
};

int label_line_height(const QLabel* label)
{
    return QFontMetrics(label->font()).lineSpacing();
}

// Only grows the label, never shrinks it; an empty caption leaves the label as placed.
void fit_label(QLabel* label)
{
    if (label->text().isEmpty())
        return;
    const QFontMetrics metrics(label->font());
    const QMargins margins = label->contentsMargins();
    // This is the horizontal room the text cannot use: the frame on both sides plus the left and
    // right content margins.
    const int frame = 2 * label->frameWidth() + margins.left() + margins.right();
    // A box that holds one line keeps its caption on one line and grows wider;
    // a taller one wraps at words like the design's labels and grows downwards.
    const bool one_line = label->height() < 2 * label_line_height(label) && !label->text().contains(QLatin1Char('\n'));
    // With a line spacing of 13, a box under 26 pixels high counts as one line, unless the text
    // holds an explicit line break.
    if (one_line) {
        label->setWordWrap(false);
        const int needed = metrics.horizontalAdvance(label->text()) + frame + 1;
        if (needed > label->width())
            label->resize(needed, label->height());
        if (metrics.height() > label->height())
            label->resize(label->width(), metrics.height());
        return;
    }
    label->setWordWrap(true);
    // The widest single word sets the minimum width, because wrapping never breaks inside a word.
    // The wrapped height is then taken for that settled width.
    int widest_word = 0;
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest_word = std::max(widest_word, metrics.horizontalAdvance(word));
    if (widest_word + frame + 1 > label->width())
        label->resize(widest_word + frame + 1, label->height());
    const int needed = label->heightForWidth(label->width());
    if (needed > label->height())
        label->resize(label->width(), needed);
}

}  // namespace

QFont arial(double points, bool bold)
{
    return vb_font(QStringLiteral("Arial"), points, bold);
}

QFont ms_sans_serif(double points, bool bold)
{
    return vb_font(QStringLiteral("MS Sans Serif"), points, bold);
}

// Scroll areas and line edits fill their content with Base and buttons with Button, so those roles
// take the colour too. Window is set for every control, and autoFillBackground makes the control
// paint it instead of letting the parent show through. 0x0000FF gives pure red.
void set_back_color(QWidget* control, std::uint32_t colour)
{
    QPalette palette = control->palette();
    const QColor c = to_qcolor(colour);
    if (qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QLineEdit*>(control))
        palette.setColor(QPalette::Base, c);
    else if (qobject_cast<QAbstractButton*>(control))
        palette.setColor(QPalette::Button, c);
    palette.setColor(QPalette::Window, c);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void set_fore_color(QWidget* control, std::uint32_t colour)
{
    QPalette palette = control->palette();
    const QColor c = to_qcolor(colour);
    // All three text roles are set, so labels, edits and buttons each draw with the colour.
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    palette.setColor(QPalette::ButtonText, c);
    control->setPalette(palette);
}

QLabel* add_label(QWidget* parent, const QString& caption, twips_box box, const look& style)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // Any axis the look leaves open gets the design default: AlignRight alone becomes AlignRight |
    // AlignTop, and no alignment becomes top left.
    Qt::Alignment align = style.align;
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= Qt::AlignLeft;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignTop;
    label->setAlignment(align);
    return place(label, box, style);
}

QPushButton* add_button(QWidget* parent, const QString& caption, twips_box box, const look& style)
{
    return place(new QPushButton(caption, parent), box, style);
}

QGroupBox* add_frame(QWidget* parent, const QString& caption, twips_box box, const look& style)
{
    return place(new design_frame(caption, parent), box, style);
}

QRect frame_caption_rect(const QGroupBox* frame)
{
    if (frame->title().isEmpty())
        return {};
    // The caption box starts 6 pixels in, is the title's width plus 4 pixels wide and one font
    // height tall. design_frame uses it both for the line's height and for the gap it blanks.
    const QFontMetrics metrics(frame->font());
    // A little space either side of the caption breaks the line.
    return {6, 0, metrics.horizontalAdvance(frame->title()) + 4, metrics.height()};
}

QRadioButton* add_option(QWidget* parent, const QString& caption, twips_box box, const look& style)
{
    return place(new QRadioButton(caption, parent), box, style);
}

QCheckBox* add_check(QWidget* parent, const QString& caption, twips_box box, const look& style)
{
    return place(new QCheckBox(caption, parent), box, style);
}

QLineEdit* add_text_box(QWidget* parent, const QString& text, twips_box box, const look& style)
{
    auto* edit = new QLineEdit(text, parent);
    // Without an alignment the line edit keeps its default. The text box keeps its box exactly and
    // never goes through fit_caption.
    if (style.align)
        edit->setAlignment(style.align);
    apply_look(edit, style);
    place_twips(edit, box.left, box.top, box.width, box.height);
    return edit;
}

QLabel* add_picture(QWidget* parent, const QPixmap& pixmap, twips_box box)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    // A zero or negative width or height takes the pixmap's own pixel size at the box's position.
    // Pictures get no look and no fitting.
    if (box.width <= 0 || box.height <= 0) {
        move_twips(label, box.left, box.top);
        label->resize(pixmap.size());
    } else {
        place_twips(label, box.left, box.top, box.width, box.height);
    }
    return label;
}

void fit_caption(QWidget* control)
{
    // Picture labels, and controls that are not labels, frames or buttons, are left as they are.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull())
            fit_label(label);
        return;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // Room for the title and the frame's corner on both sides.
        const int needed = QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 24;
        if (!frame->title().isEmpty() && needed > frame->width())
            frame->resize(needed, frame->height());
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text().isEmpty())
            return;
        const QSize hint = button->sizeHint();
        // A push button's hint has generous margins; the caption itself is what must fit.
        int needed = hint.width();
        // Mnemonic ampersands are not drawn, so &OK is measured as OK, plus 8 pixels. Check boxes
        // and option buttons use their size hint's width, which includes the indicator.
        if (qobject_cast<QPushButton*>(button))
            needed =
                QFontMetrics(button->font()).horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 8;
        if (needed > button->width())
            button->resize(needed, button->height());
        // Push buttons keep their designed height; check boxes and option buttons grow to their
        // hint's height.
        if (!qobject_cast<QPushButton*>(button) && hint.height() > button->height())
            button->resize(button->width(), hint.height());
    }
}

void install_desktop_conventions(QApplication& app)
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(liberation_sans));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(liberation_sans));
    QApplication::setFont(ms_sans_serif());
    // The filter belongs to the application object and watches the events of every object in it.
    app.installEventFilter(new enter_clicks_filter(&app));
}

namespace detail {

// Each connection uses the receiver as its context, so Qt drops the connection when the receiver
// is destroyed.
void connect_click(QAbstractButton* control, QObject* receiver, std::function<void()> handler)
{
    // An option button emits toggled when it turns on and when it turns off. Only the on edge runs
    // the handler, so moving the selection runs only the newly selected option's handler.
    if (qobject_cast<QRadioButton*>(control)) {
        QObject::connect(control, &QAbstractButton::toggled, receiver, [handler](bool on) {
            if (on)
                handler();
        });
    } else if (control->isCheckable()) {
        // Other checkable buttons run the handler on every change in either direction; plain
        // buttons use clicked.
        QObject::connect(control, &QAbstractButton::toggled, receiver, [handler](bool) { handler(); });
    } else {
        QObject::connect(control, &QAbstractButton::clicked, receiver, [handler] { handler(); });
    }
}

void connect_click(QAction* control, QObject* receiver, std::function<void()> handler)
{
    QObject::connect(control, &QAction::triggered, receiver, [handler] { handler(); });
}

void connect_click(QWidget* control, QObject* receiver, std::function<void()> handler)
{
    // Each call installs its own filter, so several handlers on one control each run.
    control->installEventFilter(new click_filter(receiver, std::move(handler)));
}

void connect_double_click(QWidget* control, QObject* receiver, std::function<void()> handler)
{
    control->installEventFilter(new double_click_filter(receiver, std::move(handler)));
}

}  // namespace detail

}  // namespace lumetrix
