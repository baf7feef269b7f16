#!/usr/bin/env bash
# The real program shows the user's decimal separator even where the session names a locale that is not
# installed for some other category: then Qt's start-up cannot take the whole locale from the environment and
# leaves "C", and only the program's own choice of the numeric locale gives "48,57m" for a German user.
# The result field is read the way a user copies it: Tab to it, select all, copy.
set -u
if [ -z "${HALVRIN_SESSION:-}" ]; then
    if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
        echo "de_DE.UTF-8 is not installed (./test.sh generates it)"
        exit 77
    fi
    env -u LC_ALL -u LC_NUMERIC -u LANGUAGE LANG=de_DE.UTF-8 LC_TIME=xx_XX.UTF-8 \
        "$(dirname "$0")/../support/session.sh" --program "$1" "$0" && echo "1 passed, 0 failed"
    exit
fi
xdotool key --window "$HALVRIN_WINDOW" --delay 50 Tab Tab Tab ctrl+a ctrl+c 2>/dev/null
# The clipboard has the text once the program has handled the keys.
shown=""
for _ in $(seq 600); do
    shown=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$shown" ] && break
    sleep 0.05
done
if [ "$shown" != "Resistance 48,57m Ohm" ]; then echo "FAIL: the result field reads \"$shown\""; exit 1; fi
