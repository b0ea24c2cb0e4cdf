#pragma once
// The Zentor log viewer.
#include "platform/form.h"
#include "sensorlogs/sensor_viewer.h"

class FrmZentor : public lumetrix::window<FrmZentor>, public lumetrix::sensor_viewer {
    Q_OBJECT
public:
    FrmZentor();

    // The LEDs of this window carry this name.
    std::vector<lumetrix::iLedRectangleX*>& iLedRectangleXl = iLedRectangleX1;

    // Loads log_file_name: the start file, or a file chosen in the dialog.
    void load_startup_file();
    void load_selected_file();

    void MenueFileLoad_Click() override;
    void MenueFileStop_Click() override;
    void MenueFileSwap_Click() override;
    void MenueFileUnload_Click() override;
    void MenueFileExit_Click() override;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
