// The chart window "Graph": a list of values with its entry box, the chart's
// size in dots and the bar separation, the chart type, Auto Fill, and the
// buttons that draw the chart into the page (or into the selection), open
// the equation editor and leave the graph tool. A small topmost tool window
// that never takes the activation when shown; each activation fills its
// size boxes again with 80 % of the page.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "charts/ui/ChartWidgets.h"

namespace dw {

class Graph : public ChartWindow {
    Q_OBJECT
  public:
    explicit Graph(ChartCommands& charts);

    QGroupBox* Frame3;  // "Data"
    QPlainTextEdit* Text1;
    QListWidget* Data;
    QPushButton* Command3;  // "Insert"
    QPushButton* Command4;  // "Clear All"
    QPushButton* Command5;  // "Delete"
    QLabel *Label1, *Label2, *Label3;
    QGroupBox* Frame2;  // "Dimensions"
    QLineEdit* HAxisDots;
    QLineEdit* VAxisDots;
    QLineEdit* GetBarSep;
    QLabel *Label4, *Label5, *Label6, *Label7;
    QGroupBox* Frame1;  // "Type"
    QRadioButton *Bar, *Pie, *gLine;
    QCheckBox* AutoFill;
    QPushButton* Command1;  // "Draw Graph"
    QPushButton* Command2;  // "Exit"
    QPushButton* Command6;  // "Equation Editor"

    // Places the area of a chart or a plot (GraphArea) by the size boxes, in
    // the page or, with the select tool on, in the selection: that is readied
    // and shown first, and the boxes get its size less a widthPart-th across
    // and a heightPart-th down (SelectionSizeTexts), the room of the axes.
    // The area stays as it was unless it is placed.
    enum class AreaPlacing { Placed, NotNumbers, TooLarge };
    AreaPlacing PlaceArea(double widthPart, double heightPart);

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Data_Click(int index);
    void Text1_Change();
    void HAxisDots_Change();
    void VAxisDots_Change();
    void GetBarSep_Change();

  protected:
    // Closing the window by the desktop's means is "Exit": the graph tool goes off with it.
    void closeEvent(QCloseEvent* event) override;

  private:
    // The parts of the window, made in the constructor.
    void BuildDataFrame();
    void BuildDimensionsFrame();
    void BuildTypeFrame();
    void LayOutColumns();
    void ConnectControls();
    // The page's dots across and down as the embosser setup holds them (the
    // page's own size when its boxes hold no number).
    double PageAcross() const;
    double PageDown() const;
    // The size boxes and the bar separation from 80 % of the page.
    void FillSizeBoxes();
    void ShowCount();
    // "Exit" and "Equation Editor": the graph tool goes on or off with the
    // tool button's face, and the window with it.
    void ToggleGraphTool();
};

}  // namespace dw
