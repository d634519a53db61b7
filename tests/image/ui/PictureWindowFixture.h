// The main window as the picture commands' tests start it: a 17 x 25 page,
// the contrast at its middle and an empty clipboard.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "app/ui/MainWindowFixture.h"
#include "image/ui/ImageCommands.h"

namespace dw::test {

class PictureWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        NewPage(17, 25);
        window->Slider1->setValue(50);
        QGuiApplication::clipboard()->clear();
    }
    ImageCommands& Images() { return *window->Images; }
    // File, Open, Image, with the file dialog answering `path`.
    void Load(const std::string& path) {
        prompts.files = {path};
        window->Action("MenuLoadImage")->trigger();
    }
};

}  // namespace dw::test
