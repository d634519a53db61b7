// The two embosser dialogs. They stay loaded and hidden for the whole run:
// their controls hold the current embosser's page size, dot pitch,
// orientation, port and data mode, which other windows read.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace dw {

class EmbosserSetup : public QDialog {
    Q_OBJECT
public:
    explicit EmbosserSetup(QWidget* parent);

    QListWidget* List1;
    QLineEdit* EmbosserDesc;
    QLineEdit* HDots;
    QLineEdit* VDots;
    QRadioButton* Portrait;
    QRadioButton* Landscape;
    QRadioButton* LowRes;
    QRadioButton* MedRes;
    QRadioButton* HiRes;
    QLineEdit* EmbosserDefinitionFile;
    QPushButton* Command1;  // OK
    QPushButton* Command4;  // Save
    QPushButton* Cancel;
};

class AdvancedEmbosserSetup : public QDialog {
    Q_OBJECT
public:
    explicit AdvancedEmbosserSetup(QWidget* parent);

    QRadioButton* Option1;  // LPT1:
    QRadioButton* Option2;  // LPT2:
    QRadioButton* Option3;  // COM1:
    QRadioButton* Option4;  // COM2:
    QRadioButton* Option5;  // an installed printer
    QComboBox* EmbosserDeviceName;
    QCheckBox* Raw;
    QLineEdit* GraphON;
    QLineEdit* GraphOFF;
    QLineEdit* Res1;
    QLineEdit* Res2;
    QLineEdit* Res3;
    QPushButton* Command1;  // OK
    QPushButton* Cancel;

    // The port option for 1 to 5, as selecting it from code does: its click
    // handler runs.
    void SelectPortOption(int option);
};

}  // namespace dw
