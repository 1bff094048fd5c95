.pragma library
// List-model chores shared by the store: one append per answer (a single
// model change however many rows come) and look-ups by an id role, the ids
// compared as text.
.import "Rows.js" as Rows

function appendRows(model, rows) {
    if (rows.length > 0)
        model.append(rows);
}

function refill(model, rows) {
    model.clear();
    appendRows(model, rows);
}

function rowIndex(model, role, id) {
    if (!model)
        return -1;
    var wanted = Rows.str(id);
    for (var i = 0; i < model.count; ++i) {
        if (Rows.str(model.get(i)[role]) === wanted)
            return i;
    }
    return -1;
}

function findRow(model, role, id) {
    var index = rowIndex(model, role, id);
    return index >= 0 ? model.get(index) : null;
}

// Sets `values` on the row whose `role` equals `id`; false when none does.
function setRow(model, role, id, values) {
    var index = rowIndex(model, role, id);
    if (index < 0 || !values)
        return false;
    for (var key in values)
        model.setProperty(index, key, values[key]);
    return true;
}
