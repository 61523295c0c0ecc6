# Whether a saved state (first file, with its "format") and a dump (second)
# hold the same state, leaving out the fields a load does not restore:
# window, pointer and drag, typed number, timing, meter, torus model, fitted
# scales. Prints the fields that differ.
# Usage: python3 same_state.py SAVED.json DUMP.json
import json, sys
skip = {"format", "xwide", "yhigh", "PAW", "XX", "YY", "SHIF", "clefs0", "number", "decimal", "sign",
        "hasnumber", "mousePosition", "pickedcube", "dragmode", "smoothrate", "sum", "weight", "lastdeltat",
        "lnow", "lthen", "netdt", "rate", "ii", "torus", "MX_3", "BX_3", "MY_3", "BY_3", "MZ_3", "BZ_3",
        "CMX", "CBX", "CMY", "CBY"}
saved, loaded = (json.load(open(p)) for p in sys.argv[1:3])
bad = [k for k in saved if k not in skip and k in loaded and saved[k] != loaded[k]]
missing = [k for k in saved if k not in skip and k not in loaded and not k.startswith("star")]
for k in bad + missing:
    print("  differs:", k)
sys.exit(1 if bad or missing or saved.get("format") != 1 else 0)
