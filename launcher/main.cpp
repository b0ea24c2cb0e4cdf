// Lumetrix: viewers for Varnox, Rudlex and Zentor logs and a Modbus TCP server.
#include "app/app_state.h"
#include "launcher/forms/mainfrm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/registry_store.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(lumetrix::program_title);
    lumetrix::install_desktop_conventions(app);
    // Registrations live with the desktop alone; an older version's own store goes.
    lumetrix::remove_leftover_registry_store();

    // The launcher reads the command line as one text, as the desktop passed it.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    lumetrix::command_line = args.join(QLatin1Char(' '));

    mainfrm& launcher = mainfrm::instance();
    if (mainfrm::loaded_instance() == &launcher)
        launcher.show_modeless();
    if (!lumetrix::form::any_window_visible())
        return 0;
    return app.exec();
}
