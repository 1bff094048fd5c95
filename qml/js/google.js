.pragma library

// The Google Geocoding and Places web services. Without a key nothing is
// asked (the service would refuse it anyway), and a failed request is logged
// once with its HTTP status.

var baseUrl = "https://maps.googleapis.com/maps/api/";

function query(params) {
    var parts = [];
    for (var key in params)
        parts.push(encodeURIComponent(key) + "=" + encodeURIComponent(params[key]));
    return parts.join("&");
}

function get(path, params, onJson) {
    if (!params.key)
        return false;
    var xhr = new XMLHttpRequest();
    xhr.onreadystatechange = function () {
        if (xhr.readyState !== XMLHttpRequest.DONE)
            return;
        if (xhr.status !== 200) {
            console.log("error: " + xhr.status);
            return;
        }
        var answer;
        try {
            answer = JSON.parse(xhr.responseText);
        } catch (e) {
            console.log("error: " + xhr.status);
            return;
        }
        onJson(answer);
    };
    xhr.open("GET", baseUrl + path + "?" + query(params));
    xhr.setRequestHeader("Connection", "close");
    xhr.send();
    return true;
}

function postalCode(result) {
    var components = result.address_components || [];
    for (var i = 0; i < components.length; ++i) {
        if ((components[i].types || []).indexOf("postal_code") !== -1)
            return components[i].long_name;
    }
    return "";
}

// {address, latitude, longitude, cp} of the first geocoding result, or null.
function firstPlace(answer) {
    var results = answer && answer.results;
    if (!results || results.length === 0)
        return null;
    var r = results[0];
    var location = (r.geometry && r.geometry.location) || {};
    return { address: r.formatted_address || "", latitude: location.lat, longitude: location.lng,
             cp: postalCode(r) };
}

function getAddress(latitude, longitude, callback, key) {
    return get("geocode/json", { latlng: latitude + "," + longitude, sensor: "false", key: key },
               function (answer) { callback(firstPlace(answer)); });
}

function getAddressFromAddress(queryText, callback, key) {
    return get("geocode/json", { address: queryText, key: key },
               function (answer) { callback(firstPlace(answer)); });
}

// Fills `model` with the places matching `queryText` near a position; each
// prediction is geocoded to give its coordinates.
function getPlaces(queryText, model, latitude, longitude, key) {
    return get("place/autocomplete/json",
               { input: queryText, key: key, language: "fr", location: latitude + "," + longitude, radius: "100" },
               function (answer) {
                   model.clear();
                   var predictions = (answer && answer.predictions) || [];
                   predictions.forEach(function (prediction) {
                       get("geocode/json", { place_id: prediction.place_id, key: key }, function (geo) {
                           var place = firstPlace(geo);
                           if (!place)
                               return;
                           model.append({ id: String(prediction.place_id), longitude: place.longitude,
                                          latitude: place.latitude, full_address: place.address,
                                          short_address: prediction.description || place.address,
                                          cp: place.cp });
                       });
                   });
               });
}
