/*
 * Checks `LayoutInspector` rule by rule. Each data row is a small QML scene placed on a dark
 * 200×200 rectangle, shown in a real view, grabbed from the screen and inspected. The rule names
 * found are de-duplicated, sorted and compared with the row's list. Fault rows expect exactly one
 * rule and legitimate rows none, so a rule that also fires on a nearby layout fails the row too.
 */
#include "layoutinspector.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtTest>

// The rules of the layout check, each on a small scene that shows the fault,
// or the legitimate layout that must pass.
class TestLayoutInspector : public QObject
{
    Q_OBJECT

    QStringList rulesFound(const QByteArray &scene)
    {
        QQuickView view;
        // The root rectangle takes the view's 200×200 size, which is the window edge the "cut by
        // the window" row runs past.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(200, 200);
        QQmlComponent component(view.engine());
        // The scene is pasted inside the rectangle's braces, so rows write bare items, and the
        // dark colour is the background the colour rule compares against.
        component.setData("import QtQuick 2.15\n"
                          "Rectangle { color: \"#161B23\"\n" +
                              scene + "\n}",
                          QUrl(QStringLiteral("qrc:/scene.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            // A failure becomes a rule name that no row expects, so the comparison fails and shows
            // it.
            return {QStringLiteral("no scene")};
        }
        view.setContent(component.url(), &component, root);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return {QStringLiteral("not exposed")};
        QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
        view.update();
        // The result of the wait is ignored, so the window is grabbed even when no frame was
        // reported in time.
        swapped.wait(2000);
        const QImage frame = view.screen()->grabWindow(view.winId()).toImage();
        LayoutInspector inspector;
        QStringList rules;
        for (const LayoutFinding &finding : inspector.inspect(&view, frame)) {
            // Several items can break the same rule; each rule is listed once.
            if (!rules.contains(finding.rule))
                rules << finding.rule;
        }
        // Sorted so that the order in which items were inspected does not matter to the
        // comparison.
        rules.sort();
        return rules;
    }

private slots:
    void rules_data()
    {
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // Wider than 60 pixels, narrower than the 200-pixel window.
        const QByteArray longText = "text: \"Bien trop long\"; color: \"white\"";

        // Faults.
        QTest::newRow("cut by a clipping parent")
            << "Item { width: 60; height: 30; clip: true; Text { " + longText + " } }"
            << QStringList{"cut"};
        // Starting at x 170, a text wider than 60 pixels ends past x 230, beyond the 200-pixel
        // window.
        QTest::newRow("cut by the window")
            << "Text { x: 170; " + longText + " }" << QStringList{"cut"};
        QTest::newRow("wider than its own box, not elided")
            << "Text { width: 60; " + longText + " }" << QStringList{"overflow"};
        // The rectangle does not clip, so the text is still drawn past its edge and the row
        // expects overflow rather than cut.
        QTest::newRow("runs out of its button")
            << "Rectangle { width: 60; height: 30; color: \"#293840\"; Text { x: 4; " + longText +
                   " } }"
            << QStringList{"overflow"};
        // The text starts halfway across a 60-pixel cell.
        QTest::newRow("runs out of its list cell")
            << QByteArray(
                   "ListView { width: 200; height: 100; model: 1; delegate: Item { width: "
                   "60; height: 30; Text { x: 30; text: \"DEUX MOTS\"; color: \"white\" } } }")
            << QStringList{"overflow"};
        // The second label starts 30 pixels in, inside the first one's width.
        QTest::newRow("two labels on one another")
            << QByteArray("Text { text: \"DASHBOARD\"; color: \"white\" } Text { x: 30; text: "
                          "\"COMMANDE\"; color: \"white\" }")
            << QStringList{"overlap"};
        QTest::newRow("white text on white")
            << QByteArray("Rectangle { width: 100; height: 30; color: \"white\"; Text { text: "
                          "\"Ok\"; color: \"white\" } }")
            << QStringList{"colour"};
        // The same yellow with black text passes further down, so only the text colour decides.
        QTest::newRow("white text on the design's yellow")
            << QByteArray("Rectangle { width: 100; height: 30; color: \"#FDD94E\"; Text { text: "
                          "\"PLANNING\"; color: \"white\" } }")
            << QStringList{"colour"};
        // The same icon on the dark root passes at the end of the list.
        QTest::newRow("white icon on a light background")
            << QByteArray("Rectangle { width: 60; height: 60; color: \"#F2F2F2\"; Image { width: "
                          "40; height: 40; source: \"qrc:/images/settings-icon.png\" } }")
            << QStringList{"colour"};

        // Legitimate layouts.
        QTest::newRow("elided text")
            << "Text { width: 60; elide: Text.ElideRight; " + longText + " }" << none;
        QTest::newRow("wrapped text")
            << "Text { width: 60; wrapMode: Text.WordWrap; " + longText + " }" << none;
        // The transparent text sits at x 170 as in the "cut by the window" row, yet is not
        // reported.
        QTest::newRow("invisible, transparent or faded out")
            << "Text { visible: false; " + longText + " } Text { opacity: 0; " + longText +
                   " } Text { x: 170; text: \"Masqué\"; color: \"transparent\" }"
            << none;
        QTest::newRow("wholly outside a clipping parent")
            << "Item { width: 60; height: 30; clip: true; Text { y: 40; " + longText + " } }"
            << none;
        // Ten 20-pixel rows in a 50-pixel clipped list leave the third row half under the edge,
        // and that must pass.
        QTest::newRow("a list scrolled under its edge")
            << QByteArray("ListView { width: 200; height: 50; clip: true; model: 10; delegate: "
                          "Text { text: \"Ligne \" + index; color: \"white\"; height: 20 } }")
            << none;
        // The card is declared after the first text, so it is drawn over it; the text underneath
        // is not reported.
        QTest::newRow("a card over the page's text")
            << QByteArray("Text { text: \"Dessous\"; color: \"white\" } Rectangle { width: 120; "
                          "height: 40; color: \"#242B37\"; Text { text: \"Dessus\"; color: "
                          "\"white\" } }")
            << none;
        QTest::newRow("black text on the design's yellow")
            << QByteArray("Rectangle { width: 100; height: 30; color: \"#FDD94E\"; Text { text: "
                          "\"PLANNING\"; color: \"black\" } }")
            << none;
        QTest::newRow("white icon on the dark background")
            << QByteArray("Image { width: 40; height: 40; source: "
                          "\"qrc:/images/settings-icon.png\" }")
            << none;
    }

    void rules()
    {
        QFETCH(QByteArray, scene);
        QFETCH(QStringList, expected);
        QCOMPARE(rulesFound(scene), expected);
    }
};

QTEST_MAIN(TestLayoutInspector)
#include "tst_layoutinspector.moc"
