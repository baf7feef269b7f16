// The form's controls outlive its own destructor and still signal while Qt takes them down.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "Halvrin1.h"

namespace {

// The box's edit loses the focus while the window is destroyed, finds its text to be another entry's and
// the box reports that entry as picked. Without the form cutting its connections first, the handler runs
// on a half-destroyed form (the sanitizer build stops on it).
TEST(Lifetime, ClosingTheWindowMidEditRunsNoHandlerOnIt) {
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* box = form->findChild<QComboBox*>(QStringLiteral("ThicknessBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    // Text put in from code, not typed (an assistive tool's replacement is typed, textEdited included):
    // textChanged alone selects nothing, so the box still has row 0 selected.
    box->lineEdit()->setText(QStringLiteral("9 ounce = 300um"));

    int picked = 0;
    QObject::connect(box, &QComboBox::activated, [&picked] { ++picked; });
    form.reset();
    EXPECT_EQ(picked, 1) << "the box did report the entry while going away, so the case was exercised";
}

}  // namespace
