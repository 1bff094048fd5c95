/*
 * Runs an element's QML script against proxy-model rows by refilling cached contexts. prepare()
 * builds or reuses one context and expression per kind (row, pair, watch), keyed on the proxy's
 * role-name revision. The evaluate() overloads fill row values as context properties, and run()
 * evaluates and logs errors. watch() evaluates once with notification so that dependency changes
 * emit changed(), and setScript() drops every cache through reset().
 */
#include "expressionevaluator.h"

#include "qqmlsortfilterproxymodel.h"

#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlInfo>
#include <QRegularExpression>

namespace qqsfpm {

namespace {
const QString IndexName = QStringLiteral("index");
const QString ModelName = QStringLiteral("model");
const QString ModelLeftName = QStringLiteral("modelLeft");
const QString ModelRightName = QStringLiteral("modelRight");
} // namespace

// Parented to the element so it dies with it; the element's QML context is looked up on each
// rebuild, not stored.
ExpressionEvaluator::ExpressionEvaluator(QObject *element) : QObject(element), m_element(element) {}

bool ExpressionEvaluator::setScript(const QQmlScriptString &script)
{
    // An equal script keeps the caches and returns false.
    if (m_script == script)
        return false;
    m_script = script;
    reset();
    return true;
}

void ExpressionEvaluator::reset()
{
    for (Evaluation *evaluation : {&m_row, &m_pair, &m_watch}) {
        // Deleting the context nulls its QPointer, so the next prepare() of each kind rebuilds;
        // the unguarded expression pointer is cleared by hand.
        delete evaluation->context; // owns its expression
        evaluation->expression = nullptr;
        evaluation->revision = -1;
    }
}

void ExpressionEvaluator::refreshRoles(const QQmlSortFilterProxyModel &proxyModel)
{
    // Role names are re-read only when the proxy's revision changes; the initial -1 forces the
    // first read.
    if (m_rolesRevision == proxyModel.roleNamesRevision())
        return;
    m_rolesRevision = proxyModel.roleNamesRevision();
    m_roles.clear();
    const QHash<int, QByteArray> names = proxyModel.roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_roles.append({it.key(), QString::fromUtf8(it.value())});
}

// A fresh context per role-name revision: names of an older set must not linger.
bool ExpressionEvaluator::prepare(Evaluation &evaluation,
                                  const QQmlSortFilterProxyModel &proxyModel)
{
    // An empty script never evaluates; callers then get ok false or the fallback.
    if (m_script.isEmpty())
        return false;
    refreshRoles(proxyModel);
    // A context is reused only if it was built under the current role names.
    if (evaluation.context && evaluation.revision == m_rolesRevision)
        return true;
    delete evaluation.context;
    QQmlContext *elementContext = qmlContext(m_element);
    // Without a QML context for the element nothing is built; the old context is already deleted,
    // so the next call tries again.
    if (!elementContext)
        return false;
    // The context inherits the element's names and, as a child of this, dies with the evaluator;
    // the expression is a child of the context.
    evaluation.context = new QQmlContext(elementContext, this);
    evaluation.expression =
        new QQmlExpression(m_script, evaluation.context, nullptr, evaluation.context);
    evaluation.revision = m_rolesRevision;
    // Only the row kind uses m_readRoles; the pair kind fills full maps, and watch fills every
    // name.
    if (&evaluation == &m_row)
        findReadNames(evaluation.expression->expression());
    return true;
}

// A script sees a role only through its name or through `model`: a row needs
// to fill only the names that the text holds. Without a text (compiled
// documents may not keep it) every name is filled.
void ExpressionEvaluator::findReadNames(const QString &scriptText)
{
    if (scriptText.isEmpty()) {
        m_readRoles = m_roles;
        m_readsModel = true;
        return;
    }
    // Example: the role age matches in "age > 3" and "model.age" but not in "page" or "$age"; a
    // match inside a string literal also counts, which only adds a name.
    const auto names = [&scriptText](const QString &name) {
        const QRegularExpression word(
            QStringLiteral("(?<![\\w$])%1(?![\\w$])").arg(QRegularExpression::escape(name)));
        return scriptText.contains(word);
    };
    m_readsModel = names(ModelName);
    m_readRoles.clear();
    for (const auto &role : qAsConst(m_roles)) {
        if (names(role.second))
            m_readRoles.append(role);
    }
}

QVariantMap ExpressionEvaluator::rowValues(const QModelIndex &sourceIndex,
                                           const QQmlSortFilterProxyModel &proxyModel,
                                           QVector<QQmlContext::PropertyPair> *properties) const
{
    // Every role is read, plus index as the source row (-1 for an invalid index).
    QVariantMap values;
    for (const auto &role : m_roles) {
        const QVariant value = proxyModel.sourceData(sourceIndex, role.first);
        values.insert(role.second, value);
        // When given, the same values are also collected as separate context properties, which
        // watch() uses.
        if (properties)
            properties->append({role.second, value});
    }
    values.insert(IndexName, sourceIndex.row());
    return values;
}

QVariant ExpressionEvaluator::run(Evaluation &evaluation, bool *ok)
{
    const QVariant result = evaluation.expression->evaluate();
    *ok = !evaluation.expression->hasError();
    if (!*ok) {
        qmlWarning(m_element, evaluation.expression->error());
        // Clearing lets the next hasError() describe that evaluation alone.
        evaluation.expression->clearError();
    }
    return result;
}

QVariant ExpressionEvaluator::evaluate(const QModelIndex &sourceIndex,
                                       const QQmlSortFilterProxyModel &proxyModel, bool *ok)
{
    *ok = false;
    // *ok was set to false first, so an unprepared script reports failure.
    if (!prepare(m_row, proxyModel))
        return {};
    QVector<QQmlContext::PropertyPair> properties;
    // Room for the read roles plus model and index.
    properties.reserve(m_readRoles.size() + 2);
    if (m_readsModel) {
        // With model named, every role is read once, and the named roles reuse the map's values
        // instead of reading the source again.
        const QVariantMap values = rowValues(sourceIndex, proxyModel, nullptr);
        for (const auto &role : qAsConst(m_readRoles))
            properties.append({role.second, values.value(role.second)});
        properties.append({ModelName, values});
    } else {
        // Otherwise only the roles named in the text are fetched, and model is never set in this
        // context.
        for (const auto &role : qAsConst(m_readRoles))
            properties.append({role.second, proxyModel.sourceData(sourceIndex, role.first)});
    }
    properties.append({IndexName, sourceIndex.row()});
    // Replaces the previous row's values in the reused context before the single evaluation.
    m_row.context->setContextProperties(properties);
    return run(m_row, ok);
}

QVariant ExpressionEvaluator::evaluate(const QModelIndex &left, const QModelIndex &right,
                                       const QQmlSortFilterProxyModel &proxyModel, bool *ok)
{
    *ok = false;
    if (!prepare(m_pair, proxyModel))
        return {};
    // The pair context gets only modelLeft and modelRight, each a full map with index; role names
    // are not set on their own.
    m_pair.context->setContextProperties({{ModelLeftName, rowValues(left, proxyModel, nullptr)},
                                          {ModelRightName, rowValues(right, proxyModel, nullptr)}});
    return run(m_pair, ok);
}

bool ExpressionEvaluator::toBool(const Evaluation &evaluation, const QVariant &result, bool ok,
                                 bool fallback) const
{
    if (!ok)
        return fallback;
    // A value that can't become bool is logged with the expression's source position and yields
    // the fallback.
    if (!result.canConvert<bool>()) {
        const QQmlExpression *expression = evaluation.expression;
        qWarning("%s:%i:%i : Can't convert result to bool", qPrintable(expression->sourceFile()),
                 expression->lineNumber(), expression->columnNumber());
        return fallback;
    }
    return result.toBool();
}

bool ExpressionEvaluator::evaluateBool(const QModelIndex &sourceIndex,
                                       const QQmlSortFilterProxyModel &proxyModel, bool fallback)
{
    bool ok = false;
    const QVariant result = evaluate(sourceIndex, proxyModel, &ok);
    return toBool(m_row, result, ok, fallback);
}

bool ExpressionEvaluator::evaluateBool(const QModelIndex &left, const QModelIndex &right,
                                       const QQmlSortFilterProxyModel &proxyModel, bool fallback)
{
    bool ok = false;
    const QVariant result = evaluate(left, right, proxyModel, &ok);
    return toBool(m_pair, result, ok, fallback);
}

void ExpressionEvaluator::watch(const QQmlSortFilterProxyModel &proxyModel)
{
    // The model is kept so a later value change can run watch() again; the QPointer turns null if
    // the model is destroyed.
    m_watchedModel = const_cast<QQmlSortFilterProxyModel *>(&proxyModel);
    // Computed before prepare(), which updates the revision and would make every call look old.
    const bool fresh = !m_watch.context || m_watch.revision != proxyModel.roleNamesRevision();
    if (!prepare(m_watch, proxyModel))
        return;
    if (fresh) {
        // The first source row gives the script real values to read; errors
        // of this pass are not the rows' and stay quiet.
        const QAbstractItemModel *source = proxyModel.sourceModel();
        // With no source model the index is invalid, and index becomes -1.
        const QModelIndex first = source ? source->index(0, 0) : QModelIndex();
        QVector<QQmlContext::PropertyPair> properties;
        const QVariantMap values = rowValues(first, proxyModel, &properties);
        properties.append({IndexName, first.row()});
        properties.append({ModelName, values});
        // Every name that either kind of script reads is set, so the watched evaluation finds its
        // names whichever evaluate() the script serves.
        properties.append({ModelLeftName, values});
        properties.append({ModelRightName, values});
        m_watch.context->setContextProperties(properties);
        m_watch.expression->setNotifyOnValueChanged(true);
        // Connected only for a fresh expression: a reused one already has this connection, and an
        // old one was deleted with its context.
        connect(m_watch.expression, &QQmlExpression::valueChanged, this,
                &ExpressionEvaluator::onWatchedValueChanged);
    }
    // The result is discarded; evaluating with notification on records what the script reads, and
    // its error is cleared unreported.
    m_watch.expression->evaluate();
    m_watch.expression->clearError();
}

void ExpressionEvaluator::onWatchedValueChanged()
{
    // Watches again first, so a role change rebuilds and dependencies are recorded anew, then
    // tells the owner; a destroyed model only skips this step.
    if (m_watchedModel)
        watch(*m_watchedModel);
    emit changed();
}

} // namespace qqsfpm
