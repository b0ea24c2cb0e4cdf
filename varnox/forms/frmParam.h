/*
 * Declares the window's controls as public pointers, which the constructor creates and Form_Load
 * fills. Every box is read-only, and Cnd_close_Click is the only handler.
 */
#pragma once
// The loaded Varnox log's engine and evaluator parameters, shown modal from
// the viewer; what the evaluator does not have reads "NA".
#include "platform/control_array.h"
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmParam : public lumetrix::window<frmParam> {
    Q_OBJECT
public:
    frmParam();

    QLineEdit* txt_loggerversion;
    QLineEdit* txt_paramvers;
    QLineEdit* Txt_logdate;
    QGroupBox* Frame_param;
    QLineEdit* txt_engine_typ;
    // Has no caption; it stands beside txt_engine_typ on the same row.
    QLineEdit* txt_engine_anord;
    QLineEdit* txt_num_cyl;
    QLineEdit* txt_nendehzahl;
    QLineEdit* txt_overspeed;
    QLineEdit* txt_alarmlevel;
    QLineEdit* Txt_prealarmlevel;
    QLineEdit* Txt_ialmlevel1;
    QLineEdit* Txt_ialmlevel2;
    QLineEdit* txt_ialmrpm;
    QLineEdit* txt_aimp_del;
    QLineEdit* txt_aimp_len;
    QLineEdit* txt_aimp_level;
    QLineEdit* txt_impoffset;
    QLineEdit* txt_Eva_ver;
    QLineEdit* Txt_theff_cnt;
    QLineEdit* Txt_theff_alm;
    QLineEdit* Txt_alminhibit;
    QLineEdit* Txt_eva_snr;
    QLineEdit* Txt_dcalarmpercent;
    QGroupBox* Frame_exp;
    // Indexed 0 to 23, with one box and one number label per slot. The firing-angle pair has the
    // same bounds.
    lumetrix::control_array<QLineEdit> Text_zundfolge{0, 23};
    lumetrix::control_array<QLabel> lbl_zundfolge{0, 23};
    QGroupBox* frame_ignit;
    lumetrix::control_array<QLineEdit> Text_zuendw{0, 23};
    lumetrix::control_array<QLabel> lbl_zuendw{0, 23};
    QPushButton* Cnd_close;

    void Cnd_close_Click();

protected:
    // Runs at each load and replaces every text.
    void Form_Load() override;
};
