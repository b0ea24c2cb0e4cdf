#pragma once
// The Rudlex log viewer.
#include "platform/form.h"
#include "sensorlogs/sensor_viewer.h"

class FrmOMD : public lumetrix::window<FrmOMD>, public lumetrix::sensor_viewer {
    Q_OBJECT
public:
    FrmOMD();

    // Loads the file named by log_file_name (the start file or a chosen one).
    void load_logfile();

    void MenueFileLoad_Click() override;
    void MenueFileStop_Click() override;
    void MenueFileSwap_Click() override;
    void MenueFileUnload_Click() override;
    void MenueFileExit_Click() override;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
