#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumetrix {

namespace {
std::optional<QSize> size_override;
}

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

}  // namespace lumetrix
