#pragma once

// Every key the program knows by name, with its key id. This one list gives
// both the enumerators of KeyCode and their names (from which the display
// names of keys without a label are made), so a key is added in one place.
//
// Key ids: a key that types one character has the code point of its unshifted
// character; other keys 0x100000000 plus a code; keys with left and right
// variants, the keypad, game buttons and a few others 0x200000000 plus a code.
//
// `delete` is a C++ keyword, so that key is `deleteKey`, as `new` is `newKey`.
// clang-format off
#define APP_KEY_CODES(KEY)                                                                   \
    /* Letters */                                                                            \
    KEY(keyA, 0x61) KEY(keyB, 0x62) KEY(keyC, 0x63) KEY(keyD, 0x64) KEY(keyE, 0x65)          \
    KEY(keyF, 0x66) KEY(keyG, 0x67) KEY(keyH, 0x68) KEY(keyI, 0x69) KEY(keyJ, 0x6a)          \
    KEY(keyK, 0x6b) KEY(keyL, 0x6c) KEY(keyM, 0x6d) KEY(keyN, 0x6e) KEY(keyO, 0x6f)          \
    KEY(keyP, 0x70) KEY(keyQ, 0x71) KEY(keyR, 0x72) KEY(keyS, 0x73) KEY(keyT, 0x74)          \
    KEY(keyU, 0x75) KEY(keyV, 0x76) KEY(keyW, 0x77) KEY(keyX, 0x78) KEY(keyY, 0x79)          \
    KEY(keyZ, 0x7a)                                                                          \
    /* Digits */                                                                             \
    KEY(digit0, 0x30) KEY(digit1, 0x31) KEY(digit2, 0x32) KEY(digit3, 0x33)                  \
    KEY(digit4, 0x34) KEY(digit5, 0x35) KEY(digit6, 0x36) KEY(digit7, 0x37)                  \
    KEY(digit8, 0x38) KEY(digit9, 0x39)                                                      \
    /* Editing and whitespace */                                                             \
    KEY(enter, 0x10000000d) KEY(escape, 0x10000001b) KEY(backspace, 0x100000008)             \
    KEY(tab, 0x100000009) KEY(space, 0x20) KEY(deleteKey, 0x10000007f)                       \
    KEY(insert, 0x100000407)                                                                 \
    /* Punctuation */                                                                        \
    KEY(minus, 0x2d) KEY(numberSign, 0x23) KEY(multiply, 0x2a) KEY(add, 0x2b)                \
    KEY(equal, 0x3d) KEY(bracketLeft, 0x5b) KEY(bracketRight, 0x5d) KEY(backslash, 0x5c)     \
    KEY(semicolon, 0x3b) KEY(quote, 0x22) KEY(backquote, 0x60) KEY(comma, 0x2c)              \
    KEY(period, 0x2e) KEY(slash, 0x2f)                                                       \
    /* Function keys */                                                                      \
    KEY(f1, 0x100000801) KEY(f2, 0x100000802) KEY(f3, 0x100000803) KEY(f4, 0x100000804)      \
    KEY(f5, 0x100000805) KEY(f6, 0x100000806) KEY(f7, 0x100000807) KEY(f8, 0x100000808)      \
    KEY(f9, 0x100000809) KEY(f10, 0x10000080a) KEY(f11, 0x10000080b) KEY(f12, 0x10000080c)   \
    KEY(f13, 0x10000080d) KEY(f14, 0x10000080e) KEY(f15, 0x10000080f) KEY(f16, 0x100000810)  \
    KEY(f17, 0x100000811) KEY(f18, 0x100000812) KEY(f19, 0x100000813) KEY(f20, 0x100000814)  \
    KEY(f21, 0x100000815) KEY(f22, 0x100000816) KEY(f23, 0x100000817) KEY(f24, 0x100000818)  \
    /* Navigation */                                                                         \
    KEY(arrowDown, 0x100000301) KEY(arrowLeft, 0x100000302) KEY(arrowRight, 0x100000303)     \
    KEY(arrowUp, 0x100000304) KEY(end, 0x100000305) KEY(home, 0x100000306)                   \
    KEY(pageDown, 0x100000307) KEY(pageUp, 0x100000308)                                      \
    /* Locks and system */                                                                   \
    KEY(capsLock, 0x100000104) KEY(numLock, 0x10000010a) KEY(scrollLock, 0x10000010c)        \
    KEY(fn, 0x100000106) KEY(fnLock, 0x100000107) KEY(hyper, 0x100000108)                    \
    KEY(superKey, 0x10000010e) KEY(printScreen, 0x100000608) KEY(pause, 0x100000509)         \
    KEY(contextMenu, 0x100000505) KEY(brightnessDown, 0x100000601)                           \
    KEY(brightnessUp, 0x100000602) KEY(eject, 0x100000604) KEY(logOff, 0x100000605)          \
    KEY(power, 0x100000606) KEY(wakeUp, 0x10000060b)                                         \
    /* Modifiers, sided */                                                                   \
    KEY(controlLeft, 0x200000100) KEY(controlRight, 0x200000101)                             \
    KEY(shiftLeft, 0x200000102) KEY(shiftRight, 0x200000103)                                 \
    KEY(altLeft, 0x200000104) KEY(altRight, 0x200000105)                                     \
    KEY(metaLeft, 0x200000106) KEY(metaRight, 0x200000107)                                   \
    /* Modifiers, either side */                                                             \
    KEY(control, 0x2000001f0) KEY(shift, 0x2000001f2) KEY(alt, 0x2000001f4)                  \
    KEY(meta, 0x2000001f6)                                                                   \
    /* Numeric keypad */                                                                     \
    KEY(numpad0, 0x200000230) KEY(numpad1, 0x200000231) KEY(numpad2, 0x200000232)            \
    KEY(numpad3, 0x200000233) KEY(numpad4, 0x200000234) KEY(numpad5, 0x200000235)            \
    KEY(numpad6, 0x200000236) KEY(numpad7, 0x200000237) KEY(numpad8, 0x200000238)            \
    KEY(numpad9, 0x200000239) KEY(numpadMultiply, 0x20000022a)                               \
    KEY(numpadAdd, 0x20000022b) KEY(numpadComma, 0x20000022c)                                \
    KEY(numpadSubtract, 0x20000022d) KEY(numpadDecimal, 0x20000022e)                         \
    KEY(numpadDivide, 0x20000022f) KEY(numpadEnter, 0x20000020d)                             \
    KEY(numpadEqual, 0x20000023d) KEY(numpadParenLeft, 0x200000228)                          \
    KEY(numpadParenRight, 0x200000229)                                                       \
    /* International and input method */                                                    \
    KEY(intlBackslash, 0x200000020) KEY(intlRo, 0x200000021) KEY(intlYen, 0x200000022)       \
    KEY(lang1, 0x200000010) KEY(lang2, 0x200000011) KEY(lang3, 0x200000012)                  \
    KEY(lang4, 0x200000013) KEY(lang5, 0x200000014) KEY(kanaMode, 0x100000718)               \
    KEY(convert, 0x100000705) KEY(nonConvert, 0x10000070d)                                   \
    /* Power states */                                                                       \
    KEY(suspend, 0x200000000) KEY(resume, 0x200000001) KEY(sleep, 0x200000002)               \
    KEY(abort, 0x200000003)                                                                  \
    /* Commands */                                                                           \
    KEY(open, 0x100000a0b) KEY(help, 0x100000508) KEY(select, 0x10000050c)                   \
    KEY(again, 0x100000502) KEY(undo, 0x10000040a) KEY(redo, 0x100000409)                    \
    KEY(cut, 0x100000404) KEY(copy, 0x100000402) KEY(paste, 0x100000408)                     \
    KEY(find, 0x100000507) KEY(props, 0x10000050b) KEY(close, 0x100000a01)                   \
    KEY(save, 0x100000a0d) KEY(print, 0x100000a0c) KEY(newKey, 0x100000a0a)                  \
    KEY(spellCheck, 0x100000a0e) KEY(zoomIn, 0x10000050d) KEY(zoomOut, 0x10000050e)          \
    KEY(zoomToggle, 0x100000d4e)                                                             \
    /* Media */                                                                              \
    KEY(audioVolumeMute, 0x100000a11) KEY(audioVolumeUp, 0x100000a10)                        \
    KEY(audioVolumeDown, 0x100000a0f) KEY(mediaPlay, 0x100000d2f)                            \
    KEY(mediaPause, 0x100000d2e) KEY(mediaRecord, 0x100000d30)                               \
    KEY(mediaFastForward, 0x100000d2c) KEY(mediaRewind, 0x100000d31)                         \
    KEY(mediaTrackNext, 0x100000a08) KEY(mediaTrackPrevious, 0x100000a09)                    \
    KEY(mediaStop, 0x100000a07) KEY(mediaPlayPause, 0x100000a05)                             \
    KEY(mediaLast, 0x100000d2d) KEY(channelUp, 0x100000d0b) KEY(channelDown, 0x100000d0a)    \
    KEY(info, 0x100000d25) KEY(closedCaptionToggle, 0x100000d12) KEY(exit, 0x100000d15)      \
    KEY(speechInputToggle, 0x100000f02)                                                      \
    /* Launchers */                                                                          \
    KEY(launchPhone, 0x100000b0d) KEY(launchWordProcessor, 0x100000b0b)                      \
    KEY(launchSpreadsheet, 0x100000b08) KEY(launchMail, 0x100000b03)                         \
    KEY(launchContacts, 0x100000b0c) KEY(launchCalendar, 0x100000b02)                        \
    KEY(launchControlPanel, 0x100000b0f) KEY(launchScreenSaver, 0x100000b07)                 \
    KEY(launchAssistant, 0x100000b0e)                                                        \
    /* Browser */                                                                            \
    KEY(browserSearch, 0x100000c06) KEY(browserHome, 0x100000c04)                            \
    KEY(browserBack, 0x100000c01) KEY(browserForward, 0x100000c03)                           \
    KEY(browserStop, 0x100000c07) KEY(browserRefresh, 0x100000c05)                           \
    KEY(browserFavorites, 0x100000c02)                                                       \
    /* Mail */                                                                               \
    KEY(mailReply, 0x100000a03) KEY(mailForward, 0x100000a02) KEY(mailSend, 0x100000a04)     \
    /* Game buttons */                                                                       \
    KEY(gameButton1, 0x200000301) KEY(gameButton2, 0x200000302)                              \
    KEY(gameButton3, 0x200000303) KEY(gameButton4, 0x200000304)                              \
    KEY(gameButton5, 0x200000305) KEY(gameButton6, 0x200000306)                              \
    KEY(gameButton7, 0x200000307) KEY(gameButton8, 0x200000308)                              \
    KEY(gameButton9, 0x200000309) KEY(gameButton10, 0x20000030a)                             \
    KEY(gameButton11, 0x20000030b) KEY(gameButton12, 0x20000030c)                            \
    KEY(gameButton13, 0x20000030d) KEY(gameButton14, 0x20000030e)                            \
    KEY(gameButton15, 0x20000030f) KEY(gameButton16, 0x200000310)                            \
    KEY(gameButtonA, 0x200000311) KEY(gameButtonB, 0x200000312)                              \
    KEY(gameButtonC, 0x200000313) KEY(gameButtonLeft1, 0x200000314)                          \
    KEY(gameButtonLeft2, 0x200000315) KEY(gameButtonMode, 0x200000316)                       \
    KEY(gameButtonRight1, 0x200000317) KEY(gameButtonRight2, 0x200000318)                    \
    KEY(gameButtonSelect, 0x200000319) KEY(gameButtonStart, 0x20000031a)                     \
    KEY(gameButtonThumbLeft, 0x20000031b) KEY(gameButtonThumbRight, 0x20000031c)             \
    KEY(gameButtonX, 0x20000031d) KEY(gameButtonY, 0x20000031e)                              \
    KEY(gameButtonZ, 0x20000031f)
// clang-format on
