// A board view on a shown dialog, sized so that its client area has the
// size a test asks for, with helpers to read back the rendered picture.
#pragma once

#include <memory>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/qt_application.h"
#include "tests/platform/test_dialog.h"
#include "ui/mfc_field.h"

namespace vornak_test {

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qt_application();
        dialog = std::make_unique<test_dialog>("board", 700, 500);
        ASSERT_TRUE(dialog->show());
        view = std::make_shared<CMfcField>();
        ASSERT_TRUE(view->create(dialog->handle(), Platform::rect{10, 10, 300, 300}, 1002,
                                 Platform::style_visible | Platform::style_border | Platform::style_tab_stop));
        QCoreApplication::processEvents();
    }

    // Resizes the view so that its client area is width x height.
    void set_client_size(int width, int height) {
        const Platform::rect frame = view->window_rect();
        const Platform::rect client = view->client_rect();
        const int extra_w = frame.width() - client.width();
        const int extra_h = frame.height() - client.height();
        view->move_window(Platform::rect{10, 10, 10 + width + extra_w, 10 + height + extra_h});
        QCoreApplication::processEvents();
        ASSERT_EQ(view->client_rect().width(), width);
        ASSERT_EQ(view->client_rect().height(), height);
    }

    QImage rendered() { return view->client()->grab().toImage(); }

    // Colour at offset (dx, dy) inside the drawn cell.
    unsigned cell_pixel(const QImage& image, Vornak::point_t cell, int dx = 7, int dy = 7) {
        const Vornak::point_t top_left = view->CellToPixel(cell);
        return image.pixel(top_left.x + dx, top_left.y + dy) & 0xFFFFFFu;
    }

    std::unique_ptr<test_dialog> dialog;
    std::shared_ptr<CMfcField> view;
};

}  // namespace vornak_test
