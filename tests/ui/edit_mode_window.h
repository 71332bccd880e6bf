// What the widget tests of editing, selecting and structural edits start
// from: a shown, active window with TOLVAN generated, in edit mode.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWindow>

#include <memory>

#include "core/outline_snapshot.h"
#include "ui/Unit1.h"

namespace pathedit {

class EditModeWindow : public ::testing::Test {
public:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QWindow* window = nullptr;

    void SetUp() override
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        window = form->windowHandle();
        form->Button1Click();
        form->Button2Click();
        ASSERT_GT(s().FPointCount, 60);
    }
    const EditorState& s() const { return form->Editor(); }
    const std::vector<std::int32_t>& selected() const { return form->Selected().indices; }
    OutlineSnapshot now() const { return TakeSnapshot(s()); }
    QPoint pointAt(int i) const { return {s().FPointArray[i].X, s().FPointArray[i].Y}; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(form.get(), k, m); }
};

}  // namespace pathedit
