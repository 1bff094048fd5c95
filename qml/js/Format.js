.pragma library
// Text formatting shared by the store and the pages. Pure functions: no QML
// context, no side effects, so they can be tested alone.

var monthNames = ["Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet",
                  "Aout", "Septembre", "Octobre", "Novembre", "Decembre"];

function pad2(n) {
    var v = Math.floor(Math.abs(Number(n) || 0));
    return (v < 10 ? "0" : "") + v;
}

// A Date, a Unix time (seconds or milliseconds), or the server's texts
// "yyyy-mm-dd hh:mm[:ss]" and "dd/mm/yyyy [hh:mm[:ss]]", read as local time.
function toDate(value) {
    if (value instanceof Date)
        return value;
    if (value === undefined || value === null || value === "")
        return new Date(NaN);
    if (typeof value === "number")
        return new Date(value < 1e11 ? value * 1000 : value);
    var text = String(value).trim();
    var m = /^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$/.exec(text);
    if (m)
        return new Date(+m[1], +m[2] - 1, +m[3], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0));
    m = /^(\d{1,2})\/(\d{1,2})\/(\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$/.exec(text);
    if (m)
        return new Date(+m[3], +m[2] - 1, +m[1], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0));
    return new Date(text);
}

// 42 -> "42s", 125 -> "2min, 5s", 3725 -> "1h, 2min".
function formatDuration(seconds) {
    var total = Math.max(0, Math.round(Number(seconds) || 0));
    if (total < 60)
        return total + "s";
    if (total < 3600)
        return Math.floor(total / 60) + "min, " + (total % 60) + "s";
    return Math.floor(total / 3600) + "h, " + Math.floor((total % 3600) / 60) + "min";
}

function formatDate(date_tm) {
    var d = toDate(date_tm);
    if (isNaN(d.getTime()))
        return "";
    return [d.getDate(), monthNames[d.getMonth()], d.getFullYear(),
            pad2(d.getHours()) + ":" + pad2(d.getMinutes())].join(" ");
}

function formatDateDay(date_tm) {
    return formatDate(date_tm);
}

function joinDate(date_tm, separator) {
    var d = toDate(date_tm);
    if (isNaN(d.getTime()))
        return "";
    return [pad2(d.getDate()), pad2(d.getMonth() + 1), d.getFullYear()].join(separator);
}

function formatDateAPI(date_tm) { return joinDate(date_tm, "/"); }
function formatDateDB(date_tm) { return joinDate(date_tm, "/"); }
function formatDateAPI2(date_tm) { return joinDate(date_tm, "-"); }

// Unix time in seconds (or milliseconds for values that can only be such) -> "HH:mm".
function formatTimeFromTimestamp(timestamp) {
    var n = Number(timestamp);
    if (timestamp === "" || timestamp === null || isNaN(n))
        return "";
    return formatTime(n);
}

function formatTime(date_tm) {
    var d = toDate(date_tm);
    if (isNaN(d.getTime()))
        return "";
    return pad2(d.getHours()) + ":" + pad2(d.getMinutes());
}

// A duration in seconds as "mm:ss".
function formatAudio(seconds) {
    var total = Math.max(0, Math.floor(Number(seconds) || 0));
    return pad2(Math.floor(total / 60)) + ":" + pad2(total % 60);
}

function formatMoney(amount, decimalCount, decimal, thousands) {
    decimalCount = Math.abs(parseInt(decimalCount, 10));
    if (isNaN(decimalCount))
        decimalCount = 2;
    if (decimal === undefined)
        decimal = ".";
    if (thousands === undefined)
        thousands = ",";
    var value = Number(amount) || 0;
    var negative = value < 0 ? "-" : "";
    var fixed = Math.abs(value).toFixed(decimalCount);
    var parts = fixed.split(".");
    var digits = parts[0];
    var whole = "";
    for (var i = 0; i < digits.length; ++i) {
        if (i > 0 && (digits.length - i) % 3 === 0)
            whole += thousands;
        whole += digits.charAt(i);
    }
    return negative + whole + (decimalCount > 0 ? decimal + parts[1] : "");
}

function formatPrice(price) {
    return formatMoney(price, 2, ",", " ");
}

function capitalize(s) {
    if (s === undefined || s === null)
        return "";
    var text = String(s);
    return text.charAt(0).toUpperCase() + text.slice(1);
}

// Great-circle distance in statute miles; unit "K" for kilometres, "N" for
// nautical miles.
function calculateDistance(lat1, lon1, lat2, lon2, unit) {
    lat1 = Number(lat1); lon1 = Number(lon1); lat2 = Number(lat2); lon2 = Number(lon2);
    if (lat1 === lat2 && lon1 === lon2)
        return 0;
    var radlat1 = Math.PI * lat1 / 180;
    var radlat2 = Math.PI * lat2 / 180;
    var radtheta = Math.PI * (lon1 - lon2) / 180;
    var dist = Math.sin(radlat1) * Math.sin(radlat2)
             + Math.cos(radlat1) * Math.cos(radlat2) * Math.cos(radtheta);
    dist = Math.acos(Math.min(1, Math.max(-1, dist)));
    dist = dist * 180 / Math.PI * 60 * 1.1515;
    if (unit === "K")
        dist = dist * 1.609344;
    else if (unit === "N")
        dist = dist * 0.8684;
    return dist;
}

var paymentIcons = {
    "1": "qrc:/images/coins-yellow.png",
    "2": "qrc:/images/credit-card-yellow.png",
    "3": "qrc:/images/invoice-yellow.png",
    "4": "qrc:/images/credit-card-yellow.png",
    "5": "qrc:/images/carte-vitale-icon.png",
    "6": "qrc:/images/carte-vitale-icon.png",
    "7": "qrc:/images/check-yellow.png",
    "8": "qrc:/images/credit-card-yellow.png"
};

function getPaymentIconFromId(paymentId) {
    var icon = paymentIcons[String(paymentId)];
    return icon !== undefined ? icon : "qrc:/images/coins-yellow.png";
}

// The icon of a payment mode given by its label (as shown in the lists).
function getPaymentIcon(label) {
    var text = String(label === undefined || label === null ? "" : label).toLowerCase();
    if (paymentIcons[text] !== undefined)
        return paymentIcons[text];
    if (text.indexOf("vitale") >= 0)
        return paymentIcons["5"];
    if (text.indexOf("chèque") >= 0 || text.indexOf("cheque") >= 0)
        return paymentIcons["7"];
    if (text.indexOf("factur") >= 0)
        return paymentIcons["3"];
    if (text.indexOf("carte") >= 0 || text.indexOf("express") >= 0)
        return paymentIcons["2"];
    return paymentIcons["1"];
}
