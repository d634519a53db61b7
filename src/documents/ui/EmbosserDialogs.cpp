#include "documents/ui/EmbosserDialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dw {

namespace {

template <typename W, typename... Args>
W* Named(const QString& name, const QString& accessible, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

}  // namespace

EmbosserSetup::EmbosserSetup(QWidget* parent) : QDialog(parent) {
    setObjectName("EmbosserSetup");
    setWindowTitle("Embosser Setup");
    setModal(false);
    List1 = Named<QListWidget>("List1", "Embossers", this);
    EmbosserDesc = Named<QLineEdit>("EmbosserDesc", "Description", this);
    HDots = Named<QLineEdit>("HDots", "Dots across", "120", this);
    VDots = Named<QLineEdit>("VDots", "Dots down", "120", this);
    Portrait = Named<QRadioButton>("Portrait", "Portrait", "Portrait", this);
    Landscape = Named<QRadioButton>("Landscape", "Landscape", "Landscape", this);
    LowRes = Named<QRadioButton>("LowRes", "2.5 mm", "2.5 mm", this);
    MedRes = Named<QRadioButton>("MedRes", "2.0 mm", "2.0 mm", this);
    HiRes = Named<QRadioButton>("HiRes", "1.6 mm", "1.6 mm", this);
    EmbosserDefinitionFile = Named<QLineEdit>("EmbosserDefinitionFile", "Definition name", this);
    Command1 = Named<QPushButton>("Command1", "OK", "OK", this);
    Command4 = Named<QPushButton>("Command4", "Save", "Save", this);
    Cancel = Named<QPushButton>("Cancel", "Cancel", "Cancel", this);

    auto* orientation = new QGroupBox("Orientation", this);
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(Portrait);
    orientationRow->addWidget(Landscape);
    auto* pitch = new QGroupBox("Dot spacing", this);
    auto* pitchRow = new QHBoxLayout(pitch);
    pitchRow->addWidget(LowRes);
    pitchRow->addWidget(MedRes);
    pitchRow->addWidget(HiRes);

    auto* form = new QFormLayout;
    form->addRow("Description:", EmbosserDesc);
    form->addRow("Dots across:", HDots);
    form->addRow("Dots down:", VDots);
    form->addRow("New definition:", EmbosserDefinitionFile);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addLayout(form);
    layout->addWidget(orientation);
    layout->addWidget(pitch);
    layout->addLayout(buttons);
}

AdvancedEmbosserSetup::AdvancedEmbosserSetup(QWidget* parent) : QDialog(parent) {
    setObjectName("AdvancedEmbosserSetup");
    setWindowTitle("Advanced Embosser Setup");
    setModal(false);
    Option1 = Named<QRadioButton>("Option1", "LPT1:", "LPT1:", this);
    Option2 = Named<QRadioButton>("Option2", "LPT2:", "LPT2:", this);
    Option3 = Named<QRadioButton>("Option3", "COM1:", "COM1:", this);
    Option4 = Named<QRadioButton>("Option4", "COM2:", "COM2:", this);
    Option5 = Named<QRadioButton>("Option5", "Printer", "Printer", this);
    EmbosserDeviceName = Named<QComboBox>("EmbosserDeviceName", "Printer name", this);
    EmbosserDeviceName->setEditable(true);
    Raw = Named<QCheckBox>("Raw", "Raw data", "Raw data", this);
    GraphON = Named<QLineEdit>("GraphON", "Graphics on", this);
    GraphOFF = Named<QLineEdit>("GraphOFF", "Graphics off", this);
    Res1 = Named<QLineEdit>("Res1", "Resolution 1", this);
    Res2 = Named<QLineEdit>("Res2", "Resolution 2", this);
    Res3 = Named<QLineEdit>("Res3", "Resolution 3", this);
    Command1 = Named<QPushButton>("Command1", "OK", "OK", this);
    Cancel = Named<QPushButton>("Cancel", "Cancel", "Cancel", this);

    auto* ports = new QGroupBox("Port", this);
    auto* portColumn = new QVBoxLayout(ports);
    for (QRadioButton* option : {Option1, Option2, Option3, Option4, Option5}) portColumn->addWidget(option);
    portColumn->addWidget(EmbosserDeviceName);
    auto* form = new QFormLayout;
    form->addRow("Graphics on:", GraphON);
    form->addRow("Graphics off:", GraphOFF);
    form->addRow("Resolution 1:", Res1);
    form->addRow("Resolution 2:", Res2);
    form->addRow("Resolution 3:", Res3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Raw);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ports);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The port options only make the printer list available or not.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        connect(option, &QRadioButton::clicked, this, [this] { EmbosserDeviceName->setEnabled(false); });
    }
    connect(Option5, &QRadioButton::clicked, this, [this] { EmbosserDeviceName->setEnabled(true); });
}

void AdvancedEmbosserSetup::SelectPortOption(int option) {
    QRadioButton* options[] = {Option1, Option2, Option3, Option4, Option5};
    if (option < 1 || option > 5) return;
    options[option - 1]->setChecked(true);
    emit options[option - 1]->clicked(true);
}

}  // namespace dw
