// The tally pages' one script: it follows the server's WebSocket and draws the lights. Texts from
// the lights are set as text only, never as markup.
"use strict";

(function () {
  const lightPrefix = "/light/";
  const firstRetry = 1000;
  const longestRetry = 5000;

  const lights = new Map();
  let retry = firstRetry;
  let drawn = false;
  let wakeLock = null;

  function colourOf(light) {
    if (light.state === "live") {
      return light.live;
    }
    if (light.state === "preview") {
      return light.preview;
    }
    return "#000000";
  }

  // The light page's id, from its address; null on the overview page.
  function pageLightId() {
    const path = window.location.pathname;
    if (!path.startsWith(lightPrefix)) {
      return null;
    }
    try {
      return decodeURIComponent(path.slice(lightPrefix.length));
    } catch (error) {
      return path.slice(lightPrefix.length);
    }
  }

  const ownId = pageLightId();

  function drawLightPage() {
    const light = lights.get(ownId);
    const nickname = document.getElementById("nickname");
    if (!document.body.classList.contains("lost")) {
      document.body.style.backgroundColor = light ? colourOf(light) : "#000000";
    }
    nickname.textContent = light ? light.nickname : ownId;
    document.body.dataset.state = light ? light.state : "gone";
  }

  function tileFor(id) {
    const main = document.getElementById("lights");
    for (const tile of main.children) {
      if (tile.dataset.id === id) {
        return tile;
      }
    }
    return null;
  }

  function drawTile(light) {
    const main = document.getElementById("lights");
    let tile = tileFor(light.id);
    if (!tile) {
      tile = document.createElement("div");
      tile.className = "tile";
      tile.dataset.id = light.id;
      const name = document.createElement("span");
      name.className = "nickname";
      tile.appendChild(name);
      main.appendChild(tile);
    }
    tile.style.backgroundColor = colourOf(light);
    tile.dataset.state = light.state;
    tile.firstChild.textContent = light.nickname;
  }

  function removeTile(id) {
    const tile = tileFor(id);
    if (tile) {
      tile.remove();
    }
  }

  function drawAll() {
    if (ownId !== null) {
      drawLightPage();
      return;
    }
    const main = document.getElementById("lights");
    main.replaceChildren();
    for (const light of lights.values()) {
      drawTile(light);
    }
  }

  function take(message) {
    if (message.type === "snapshot" && Array.isArray(message.lights)) {
      lights.clear();
      for (const light of message.lights) {
        lights.set(light.id, light);
      }
      drawAll();
      drawn = true;
      window.tallyReady = true;
    } else if (message.type === "changes" && Array.isArray(message.lights) &&
               Array.isArray(message.gone)) {
      for (const light of message.lights) {
        lights.set(light.id, light);
      }
      for (const id of message.gone) {
        lights.delete(id);
      }
      if (ownId !== null) {
        drawLightPage();
        return;
      }
      for (const light of message.lights) {
        drawTile(light);
      }
      for (const id of message.gone) {
        removeTile(id);
      }
    }
  }

  function showLost(lost) {
    document.body.classList.toggle("lost", lost);
    document.getElementById("lost").hidden = !lost;
    if (lost) {
      document.body.style.backgroundColor = "";
    } else if (drawn) {
      drawAll();
    }
  }

  function connect() {
    const socket = new WebSocket("ws://" + window.location.host + "/ws");
    socket.onopen = function () {
      retry = firstRetry;
    };
    socket.onmessage = function (event) {
      let message;
      try {
        message = JSON.parse(event.data);
      } catch (error) {
        return;
      }
      if (message.type === "snapshot") {
        showLost(false);
      }
      take(message);
    };
    socket.onclose = function () {
      showLost(true);
      window.setTimeout(connect, retry);
      retry = Math.min(retry * 2, longestRetry);
    };
  }

  // A phone that is a tally light must not lock its screen; the lock is lost when the page is
  // hidden, so it is asked for again when the page comes back.
  async function keepAwake() {
    if (!("wakeLock" in navigator) || wakeLock !== null) {
      return;
    }
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", function () {
        wakeLock = null;
      });
    } catch (error) {
      wakeLock = null;
    }
  }

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible") {
      keepAwake();
    }
  });

  if (ownId !== null) {
    drawLightPage();
  }
  keepAwake();
  connect();
})();
