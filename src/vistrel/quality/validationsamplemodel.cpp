// Copyright (c) Vistrel developers
#include "quality/validationsamplemodel.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include <algorithm>

namespace {

// Shows validation samples as a table without building the cell texts beforehand. Loading shares
// the sample map and makes one small row per sample that points into it; `data` then formats what
// a view asks for. An operator's correction goes into a separate list and its row keeps the index
// there, while a row without one falls back on what the server sent. The map must stay unmodified
// while rows exist, and both are replaced together. Sorting moves the rows only, leaving map and
// corrections where they are.
const QColor violationBackground(229, 114, 0);
const QColor changedBackground(0, 133, 173);

} // namespace

ValidationSampleModel::ValidationSampleModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ValidationSampleModel::setSamples(const validationanswer::Samples &samples)
{
    // The rows go before the map: once `m_samples` is assigned, the old map may be freed and
    // pointers into it would dangle. The reset tells attached views to forget their indexes.
    beginResetModel();
    m_rows.clear();
    m_edits.clear();
    // Shared, not copied: the rows point into this copy, which no one else can change.
    m_samples = samples;
    m_rows.reserve(m_samples.size());
    // Const iterators matter here: a non-const access could detach the shared map and leave rows
    // pointing into the other holder's data. The map's key order gives the ascending stamps.
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it) {
        Row row;
        row.sample = &it.value();
        m_rows.append(row);
    }
    endResetModel();
}

void ValidationSampleModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_edits.clear();
    m_samples.clear();
    endResetModel();
}

void ValidationSampleModel::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    // An empty table has no last row to name in the signal. Nothing but the shown text depends on
    // the decimals, hence the single role.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, ValueColumn), index(m_rows.size() - 1, ValueColumn),
                         {Qt::DisplayRole});
}

QString ValidationSampleModel::shownValue(int row) const
{
    return formatValue(m_rows.at(row).sample->measuredValue, m_decimals);
}

ValidationSampleModel::Correction
ValidationSampleModel::sentCorrection(const ValidationSample &sample)
{
    Correction sent;
    // The operation text, not the corrected value, decides whether there is a correction. Without
    // an operation a corrected value is left out, while the comment is passed on either way.
    if (sample.operation.isEmpty()) {
        sent.user = QStringLiteral("-");
    } else {
        sent.value = sample.correctedValue;
        sent.user = sample.correctedBy;
        sent.operation = sample.operation;
    }
    sent.comment = sample.comment;
    return sent;
}

// Returns the operator's correction, or else fills the caller's `sent` and returns that. The
// reference holds only while `sent` lives and until `m_edits` next changes, since an append may
// move its elements.
const ValidationSampleModel::Correction &
ValidationSampleModel::editedCorrection(const Row &row, Correction &sent) const
{
    if (row.edit >= 0)
        return m_edits.at(row.edit);
    sent = sentCorrection(*row.sample);
    return sent;
}

ValidationSampleModel::Correction ValidationSampleModel::correction(int row) const
{
    Correction sent;
    // Copied out on return, as `sent` ends with this call.
    return editedCorrection(m_rows.at(row), sent);
}

void ValidationSampleModel::setCorrection(int row, const Correction &correction, bool marked)
{
    Row &target = m_rows[row];
    // A row's first correction takes a new slot at the end of `m_edits`, so with two slots in use
    // it gets index 2. A later one overwrites that slot, and the index stays right when the rows
    // are sorted.
    if (target.edit < 0) {
        target.edit = m_edits.size();
        m_edits.append(correction);
    } else {
        m_edits[target.edit] = correction;
    }
    target.marked = marked;
    emit dataChanged(index(row, CorrectedColumn), index(row, CommentColumn));
}

bool ValidationSampleModel::isChanged(int row) const
{
    const Row &target = m_rows.at(row);
    if (target.edit < 0)
        return false;
    // Having an edit is not yet a change: a row set back to the server's value and comment counts
    // as unchanged. User and operation are not compared.
    const Correction &edited = m_edits.at(target.edit);
    const Correction sent = sentCorrection(*target.sample);
    return edited.value != sent.value || edited.comment != sent.comment;
}

bool ValidationSampleModel::hasChanges() const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isChanged(row))
            return true;
    }
    return false;
}

bool ValidationSampleModel::isViolated(const ValidationSample &sample, int column)
{
    switch (column) {
    case MinColumn:
        return ValidationSample::isViolated(sample.minFlag);
    case MaxColumn:
        return ValidationSample::isViolated(sample.maxFlag);
    case PosDeltaColumn:
        return ValidationSample::isViolated(sample.posDeltaFlag);
    case NegDeltaColumn:
        return ValidationSample::isViolated(sample.negDeltaFlag);
    }
    return false;
}

QString ValidationSampleModel::formatValue(const QString &value, int decimals)
{
    if (decimals < 0)
        return value;
    // With 2 decimals "3.14159" gives "3.14". "16777217" stays "16777217" with 0 decimals but
    // gives "16777216.0" with 1, as single precision cannot hold that number.
    const QLocale c = QLocale::c();
    if (decimals == 0)
        return c.toString(value.trimmed().toDouble(), 'f', 0);
    // Read as single precision, as the server's values are.
    return c.toString(double(value.trimmed().toFloat()), 'f', decimals);
}

int ValidationSampleModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows, and below no columns either.
    return parent.isValid() ? 0 : m_rows.size();
}

int ValidationSampleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ValidationSampleModel::correctionText(const Correction &correction, int column)
{
    switch (column) {
    case CorrectedColumn:
        return correction.value;
    case UserColumn:
        return correction.user;
    case OperationColumn:
        return correction.operation;
    case CommentColumn:
        return correction.comment;
    }
    return QString();
}

QString ValidationSampleModel::cellText(const Row &row, int column) const
{
    switch (column) {
    case StampColumn:
        return row.sample->stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ValueColumn:
        return formatValue(row.sample->measuredValue, m_decimals);
    case MinColumn:
    case MaxColumn:
    case PosDeltaColumn:
    case NegDeltaColumn:
        return isViolated(*row.sample, column) ? tr("Yes") : tr("No");
    default: {
        // Declared here because the returned reference may point at it; `correctionText` copies
        // the text out before it ends.
        Correction sent;
        return correctionText(editedCorrection(row, sent), column);
    }
    }
}

QVariant ValidationSampleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    // Relies on the four flag columns lying side by side in `Column`, as the user role below
    // relies on the correction columns coming last.
    const bool flagCell = column >= MinColumn && column <= NegDeltaColumn;
    const bool violated = flagCell && (role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
                          isViolated(*row.sample, column);
    const bool markedCell = column == UserColumn && row.marked;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::UserRole:
        // The server's text even when the display role shows the operator's, so both can be read
        // from one cell.
        if (column >= CorrectedColumn)
            return correctionText(sentCorrection(*row.sample), column);
        return {};
    case Qt::BackgroundRole:
        if (violated)
            return QBrush(violationBackground);
        if (markedCell)
            return QBrush(changedBackground);
        return {};
    case Qt::ForegroundRole:
        if (violated || markedCell)
            return QBrush(Qt::white);
        return {};
    }
    return {};
}

QVariant ValidationSampleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case StampColumn:
        return tr("Timestamp");
    case ValueColumn:
        return tr("Value");
    case MinColumn:
        return QStringLiteral("<= ") + tr("Min");
    case MaxColumn:
        return QStringLiteral(">= ") + tr("Max");
    case PosDeltaColumn:
        return QStringLiteral(">= ") + tr("Pos Delta");
    case NegDeltaColumn:
        return QStringLiteral(">= ") + tr("Neg Delta");
    case CorrectedColumn:
        return tr("Corrected");
    case UserColumn:
        return tr("By User");
    case OperationColumn:
        return tr("Operation");
    case CommentColumn:
        return tr("Comment");
    }
    return {};
}

Qt::ItemFlags ValidationSampleModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the corrected values are chosen; the other cells are shown, not greyed.
    if (index.column() == CorrectedColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

void ValidationSampleModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Row numbers are sorted instead of the rows, since `less` reads `m_rows`, which must stay
    // untouched until the order is known.
    QVector<int> rows(m_rows.size());
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = i;
    const auto less = [this, column](int a, int b) {
        const Row &left = m_rows.at(a);
        const Row &right = m_rows.at(b);
        switch (column) {
        case StampColumn:
            return left.sample->stamp < right.sample->stamp;
        case ValueColumn:
            return left.sample->measuredValue.toDouble() < right.sample->measuredValue.toDouble();
        default:
            // Compared as shown text: a corrected "10" comes before "9", and flags go by their
            // translated word.
            return cellText(left, column) < cellText(right, column);
        }
    };
    // Descending swaps the arguments instead of negating `less`: the comparison stays strict, as
    // the sort requires, and equal rows keep their order.
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&less](int a, int b) { return less(b, a); });
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    // `rows` gives the old row for each new place, `newRowOf` the reverse: `rows` {2, 0, 1} makes
    // `newRowOf` {1, 2, 0}.
    QVector<int> newRowOf(m_rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        sorted.append(m_rows.at(rows.at(i)));
        newRowOf[rows.at(i)] = i;
    }
    m_rows = std::move(sorted);
    // Selections and the current cell hang on persistent indexes. Left alone they would keep their
    // row number and so point at another sample.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(newRowOf.at(old.row()), old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
