#pragma once
// What the Varnox reader needs of the window it loads for. The viewer window
// implements it; tests use a recording double. Every member has a do-nothing
// default. (The class name carries "varnox": the sensor logs have a
// reader_host of their own in the same namespace.)
#include "platform/message_box.h"

#include <QString>

namespace lumetrix {

class varnox_reader_host {
public:
    virtual ~varnox_reader_host() = default;

    // Panel 1 of the status bar.
    virtual void set_progress_text(const QString& text) {}
    // The Load menu entry.
    virtual void set_load_enabled(bool enabled) {}
    // The Cancel menu, visible while a log loads.
    virtual void set_cancel_visible(bool visible) {}
    // Hourglass while loading, normal pointer afterwards.
    virtual void set_busy_pointer(bool busy) {}
    // A comment of the log, in file order.
    virtual void add_comment(const QString& text) {}
    // A new polar diagram of the log.
    virtual void add_diagram_menu(const QString& name) {}
    // A chart channel was added; channel_count channels exist now.
    virtual void channel_added(int channel_count) {}
    // The load is about to read the file: the window gets ready for the new
    // log (menus, comment box, caption). Not called when the load is refused.
    virtual void prepare_load(const QString& path) {}
    virtual msg_result message(const QString& text, msg_buttons buttons, const QString& title)
    {
        return msg_result::ok;
    }
};

}  // namespace lumetrix
