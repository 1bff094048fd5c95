#pragma once

#include <QQmlAbstractUrlInterceptor>

// The front end names its documents without extension ("qrc:/main",
// "qrc:/Pages/OrderList"); the compiled documents are stored with ".qml". This
// maps the one to the other so the engine finds the compiled unit.
class QmlUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override;
};

class QQmlEngine;

// Readies an engine for the compiled front end: documents named without
// extension, and the front end's modules ("import Style 1.0",
// "import Elements.Controls 1.0") found under qrc:/.
void prepareFrontEndEngine(QQmlEngine &engine);
