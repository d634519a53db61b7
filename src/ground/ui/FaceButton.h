// A picture button with the three picture slots a tool button uses: the
// normal picture it shows, the pressed picture, and the disabled slot that
// keeps the normal picture while the tool is on.
#pragma once

#include <QPixmap>
#include <QToolButton>

namespace dw {

class FaceButton : public QToolButton {
    Q_OBJECT
public:
    FaceButton(const QString& name, const QString& tooltip, QWidget* parent);

    QPixmap Picture, DownPicture, DisabledPicture;

    // Shows the normal picture.
    void ShowPicture();
};

// The drawings on the buttons: the tool's picture on a raised face, or on a
// sunken one when pressed; size in pixels.
QPixmap DrawFace(const QString& name, bool pressed, QSize size);

}  // namespace dw
