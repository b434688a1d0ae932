"""Reads the resources of a Windows PE file: (type, name) -> bytes of the first language."""

import struct


def read_resources(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(sections):
        name, _, rva, _, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            break
    else:
        return {}

    def directory(offset):
        named, ids = struct.unpack_from("<HH", data, raw + offset + 12)
        for i in range(named + ids):
            key, target = struct.unpack_from("<II", data, raw + offset + 16 + 8 * i)
            yield key, target

    resources = {}
    for kind, to_names in directory(0):
        for name, to_languages in directory(to_names & 0x7FFFFFFF):
            _, to_entry = next(directory(to_languages & 0x7FFFFFFF))
            data_rva, size = struct.unpack_from("<II", data, raw + to_entry)
            start = raw + data_rva - rva
            resources[(kind, name)] = data[start:start + size]
    return resources


def file_version(resources):
    info = resources[(16, 1)]
    at = info.find(struct.pack("<I", 0xFEEF04BD))
    most, least = struct.unpack_from("<II", info, at + 8)
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def string(resources, number):
    block = resources[(6, number // 16 + 1)]
    at = 0
    for _ in range(number % 16):
        at += 2 + 2 * struct.unpack_from("<H", block, at)[0]
    length = struct.unpack_from("<H", block, at)[0]
    return block[at + 2:at + 2 + 2 * length].decode("utf-16-le")
