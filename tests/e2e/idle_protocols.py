"""The Wayland idle protocols of chronavia-idle's tests: the one a compositor offers first, and
the one that chronavia-idle asked through, from libwayland's log of its requests
(WAYLAND_DEBUG=client)."""

import re

from kwin import Client

EXT_IDLE_NOTIFY, KDE_IDLE = "ext_idle_notifier_v1", "org_kde_kwin_idle"
# Each protocol's request for a notification of that many milliseconds, as libwayland logs it:
# an object as interface@id (Debian 12) or interface#id (Debian 13).
REQUESTS = {
    EXT_IDLE_NOTIFY: r"ext_idle_notifier_v1[@#]\d+\.get_idle_notification\(new id "
                     r"ext_idle_notification_v1[@#]\d+, {ms}, wl_seat[@#]\d+\)",
    KDE_IDLE: r"org_kde_kwin_idle[@#]\d+\.get_idle_timeout\(new id "
              r"org_kde_kwin_idle_timeout[@#]\d+, wl_seat[@#]\d+, {ms}\)",
}


def offered(socket_path):
    """The protocol a client is to use on the compositor at that socket: ext-idle-notify-v1
    where it offers that, else KDE's; None where neither."""
    interfaces = {interface for interface, _ in Client(socket_path).globals.values()}
    return next((p for p in (EXT_IDLE_NOTIFY, KDE_IDLE) if p in interfaces), None)


def asked(log, seconds):
    """The protocols through which a notification of that idle time was asked for."""
    return {protocol for protocol, request in REQUESTS.items()
            if re.search(request.format(ms=seconds * 1000), log)}
