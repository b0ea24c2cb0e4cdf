#pragma once
// What the Varnox and Rudlex live windows share: the design of the system
// they show (live_design), the white client area and the big title.
#include "modbus/live_design.h"
#include "platform/form.h"

class QLabel;

namespace lumetrix {

class live_window : public form {
    Q_OBJECT
public:
    explicit live_window(const live_design& design);

    const live_design& design() const { return design_; }

    QLabel* Label3;

protected:
    void Form_Load() override;

private:
    const live_design& design_;
};

}  // namespace lumetrix
