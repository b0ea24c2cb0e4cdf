#pragma once
// The two status windows: a read-only copy of a viewer's event text, taken
// when the window loads and at "Refresh".
#include "platform/form.h"

class QPlainTextEdit;
class QPushButton;

namespace lumetrix {

class sensor_viewer;

class status_window : public form {
    Q_OBJECT
public:
    status_window(const QString& caption, bool centred);

    void Cmdrefresh_Click();
    void Cmdclose_Click();

    QPlainTextEdit* Text_status = nullptr;
    QPushButton* Cmdrefresh = nullptr;
    QPushButton* Cmdclose = nullptr;

protected:
    void Form_Load() override;
    // The viewer whose events are shown; null when it is not loaded.
    virtual sensor_viewer* viewer() const = 0;
};

}  // namespace lumetrix

class frmstatusOMD : public lumetrix::window<frmstatusOMD, lumetrix::status_window> {
    Q_OBJECT
public:
    frmstatusOMD();

protected:
    lumetrix::sensor_viewer* viewer() const override;
};

class frmstatusZentor : public lumetrix::window<frmstatusZentor, lumetrix::status_window> {
    Q_OBJECT
public:
    frmstatusZentor();

protected:
    lumetrix::sensor_viewer* viewer() const override;
};
