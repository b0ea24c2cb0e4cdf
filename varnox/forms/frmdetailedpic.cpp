#include "varnox/forms/frmdetailedpic.h"

#include "app/forms/artwork.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "varnox/forms/label_places.h"
#include "varnox/polar_picture.h"

#include <QLabel>
#include <QPainter>

namespace lumetrix {

namespace {

constexpr int design_width = 15210;  // twips
constexpr int design_height = 6735;

}  // namespace

// Paints the window's display list at the design's millimetre scale.
class picture_surface : public QWidget {
public:
    picture_surface(QWidget* parent, const display_list& list) : QWidget(parent), list_(list) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Millimetres to pixels of the fixed design size, whatever the screen.
        const double scale = twips_per_mm / twips_per_pixel;
        const QFontMetrics metrics(font());
        p.setFont(font());
        for (const draw_op& op : list_.ops) {
            if (op.what == draw_op::kind::line) {
                p.setPen(to_qcolor(op.line.colour));
                p.drawLine(QPointF(op.line.x1 * scale, op.line.y1 * scale),
                           QPointF(op.line.x2 * scale, op.line.y2 * scale));
            } else {
                p.setPen(to_qcolor(op.text.colour));
                p.drawText(QPointF(op.text.x * scale, op.text.y * scale + metrics.ascent()), op.text.text);
            }
        }
    }

private:
    const display_list& list_;
};

}  // namespace lumetrix

using namespace lumetrix;

frmdetailedpic::frmdetailedpic()
{
    setWindowTitle(QStringLiteral("Detailed Display"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(design_width, design_height);
    set_back_color(client(), 0xC0C0C0);

    surface_ = new picture_surface(client(), picture_);
    place_twips(surface_, 0, 0, design_width, design_height);

    const look label_look{.back = 0xC0C0C0};
    for (int i = 0; i <= 23; ++i) {
        Lblzyl[i] = add_label(client(), QStringLiteral("Label1"), {0, 0, 495, 255}, label_look);
        Lblzyl2[i] = add_label(client(), QStringLiteral("Label1"), {0, 0, mm_twips(8.7), mm_twips(4.5)}, label_look);
        Lblzyl[i]->hide();
        Lblzyl2[i]->hide();
    }
    Lbl0deg = add_label(client(), QStringLiteral("Label1"), {0, 0, mm_twips(15.1), mm_twips(4.5)}, label_look);
    Lblenddeg = add_label(client(), QStringLiteral("Label1"), {0, 0, mm_twips(15.1), mm_twips(4.5)}, label_look);
    Lbl0deg->hide();
    Lblenddeg->hide();

    const twips_box image{mm_twips(249.8), mm_twips(2.1), mm_twips(17.5), mm_twips(7.9)};
    // The mark needs about three and a half times its height in width: drawn
    // at the box's width and centred, so its name is never cut.
    const int image_width = twips(image.width);
    Image1 = add_picture(client(), artwork::logo(QSize(image_width, image_width * 2 / 7)), image);
    Image1->setAlignment(Qt::AlignCenter);
    fix_border(fixed_border::single);
}

void frmdetailedpic::draw_scale(const log_header& header)
{
    header_ = header;
    picture_ = lumetrix::draw_scale(header);
    place_labels();
    picture_changed();
}

void frmdetailedpic::picture_changed()
{
    surface_->update();
}

void frmdetailedpic::Form_Resize()
{
    // The window has one size; only a real change (its first showing) starts
    // the picture afresh, so a late resize event never wipes a drawn moment.
    if (size() == drawn_size_)
        return;
    drawn_size_ = size();
    draw_scale(header_);
}

void frmdetailedpic::place_labels()
{
    // A label the drawing does not place is hidden, so the names of an earlier
    // engine with more cylinders never stay on the picture.
    for (int i = 0; i <= 23; ++i) {
        place_label(Lblzyl[i], picture_.lblzyl[std::size_t(i)], true);
        place_label(Lblzyl2[i], picture_.lblzyl2[std::size_t(i)], false);
    }
    place_label(Lbl0deg, picture_.lbl0deg, false);
    place_label(Lblenddeg, picture_.lblenddeg, false);
}
