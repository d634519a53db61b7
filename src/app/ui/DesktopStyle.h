// The desktop style with one change: the menu bar's overflow arrow is drawn,
// not read from a picture file, so that opening the main window does not load
// every picture-format reader of the toolkit (they load when a picture is
// first opened).
#pragma once

#include <QProxyStyle>

namespace dw {

class DesktopStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace dw
