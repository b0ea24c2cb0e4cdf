#pragma once
// The program's own pictures, drawn rather than shipped as files.
#include <QPixmap>

namespace lumetrix::artwork {

QPixmap engine(QSize size);         // an in-line engine block with its crankshaft
QPixmap varnox_sensor(QSize size);  // the crankshaft's free end with the speed sensor
QPixmap compartments(QSize size);   // crankcase compartments with an oil-mist sensor each
QPixmap oil_drop(QSize size);       // oil quality
QPixmap logo(QSize size);           // the Lumetrix mark
QIcon window_icon();

}  // namespace lumetrix::artwork
