/*
 * Registers the proxy model and its filter, sorter and proxy role types under one QML module at
 * version 0.2, so documents can import and declare them. The three abstract bases are registered
 * as uncreatable: QML knows them as types, as the list properties need, but creating one directly
 * fails with the given message.
 */
#include "filters/alloffilter.h"
#include "filters/anyoffilter.h"
#include "filters/expressionfilter.h"
#include "filters/indexfilter.h"
#include "filters/rangefilter.h"
#include "filters/regexpfilter.h"
#include "filters/valuefilter.h"
#include "proxyroles/expressionrole.h"
#include "proxyroles/filterrole.h"
#include "proxyroles/joinrole.h"
#include "proxyroles/regexprole.h"
#include "proxyroles/switchrole.h"
#include "qqmlsortfilterproxymodel.h"
#include "sorters/expressionsorter.h"
#include "sorters/filtersorter.h"
#include "sorters/rolesorter.h"
#include "sorters/stringsorter.h"

#include <QCoreApplication>
#include <QtQml>

using namespace qqsfpm;

// Runs when the application object is constructed, before any document loads.
static void registerSortFilterProxyModelTypes()
{
    // The module name for imports; every type below shares it and version 0.2.
    const char *uri = "SortFilterProxyModel";
    qmlRegisterType<QQmlSortFilterProxyModel>(uri, 0, 2, "SortFilterProxyModel");

    qmlRegisterUncreatableType<Filter>(uri, 0, 2, "Filter",
                                       QStringLiteral("Filter is an abstract class"));
    qmlRegisterType<ValueFilter>(uri, 0, 2, "ValueFilter");
    qmlRegisterType<IndexFilter>(uri, 0, 2, "IndexFilter");
    qmlRegisterType<RegExpFilter>(uri, 0, 2, "RegExpFilter");
    qmlRegisterType<RangeFilter>(uri, 0, 2, "RangeFilter");
    qmlRegisterType<ExpressionFilter>(uri, 0, 2, "ExpressionFilter");
    // AnyOfFilter and AllOfFilter appear in QML as AnyOf and AllOf.
    qmlRegisterType<AnyOfFilter>(uri, 0, 2, "AnyOf");
    qmlRegisterType<AllOfFilter>(uri, 0, 2, "AllOf");

    qmlRegisterUncreatableType<Sorter>(uri, 0, 2, "Sorter",
                                       QStringLiteral("Sorter is an abstract class"));
    qmlRegisterType<RoleSorter>(uri, 0, 2, "RoleSorter");
    qmlRegisterType<StringSorter>(uri, 0, 2, "StringSorter");
    qmlRegisterType<FilterSorter>(uri, 0, 2, "FilterSorter");
    qmlRegisterType<ExpressionSorter>(uri, 0, 2, "ExpressionSorter");

    qmlRegisterUncreatableType<ProxyRole>(uri, 0, 2, "ProxyRole",
                                          QStringLiteral("ProxyRole is an abstract class"));
    qmlRegisterType<JoinRole>(uri, 0, 2, "JoinRole");
    qmlRegisterType<SwitchRole>(uri, 0, 2, "SwitchRole");
    qmlRegisterType<ExpressionRole>(uri, 0, 2, "ExpressionRole");
    qmlRegisterType<RegExpRole>(uri, 0, 2, "RegExpRole");
    qmlRegisterType<FilterRole>(uri, 0, 2, "FilterRole");
}

// The macro arranges the call, so no explicit registration is needed at startup.
Q_COREAPP_STARTUP_FUNCTION(registerSortFilterProxyModelTypes)
