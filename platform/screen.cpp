#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumetrix {

namespace {
std::optional<QSize> size_override;
std::optional<QRect> area_override;
std::optional<QMargins> frame_override;
QMargins frame_seen;
}  // namespace

QSize screen_size()
{
    if (size_override)
        return *size_override;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {1280, 800};
}

void set_screen_size_override(std::optional<QSize> size)
{
    size_override = size;
}

QRect available_area()
{
    if (area_override)
        return *area_override;
    if (size_override)
        return QRect(QPoint(0, 0), *size_override);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(QPoint(0, 0), screen_size());
}

void set_available_area_override(std::optional<QRect> area)
{
    area_override = area;
}

QMargins window_frame_margins(const QMargins& seen)
{
    if (frame_override)
        return *frame_override;
    return seen.isNull() ? frame_seen : seen;
}

void note_window_frame_margins(const QMargins& margins)
{
    if (!margins.isNull())
        frame_seen = margins;
}

void set_window_frame_override(std::optional<QMargins> margins)
{
    frame_override = margins;
    // Back to the real thing: also forget the frames seen so far, so one
    // test's windows do not decide where the next test's first window goes.
    if (!margins)
        frame_seen = {};
}

}  // namespace lumetrix
