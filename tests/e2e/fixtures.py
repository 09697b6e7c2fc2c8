"""Texts and files the end-to-end tests compare with, written out by hand."""

# The initial position copied with every option off: 17 lines of 25 characters.
INITIAL_DIAGRAM = (
    "┌──┬──┬──┬──┬──┬──┬──┬──┐\r\n"
    "│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│△兵│△兵│△兵│△兵│△兵│△兵│△兵│△兵│\r\n"
    "├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
    "│△塔│△騎│△聖│△女│△王│△聖│△騎│△塔│\r\n"
    "└──┴──┴──┴──┴──┴──┴──┴──┘\r\n"
)

INITIAL_POSITION = {
    **{f + "1": "△" + k for f, k in zip("abcdefgh", "塔騎聖女王聖騎塔")},
    **{f + "2": "△兵" for f in "abcdefgh"},
    **{f + "7": "▼兵" for f in "abcdefgh"},
    **{f + "8": "▼" + k for f, k in zip("abcdefgh", "塔騎聖女王聖騎塔")},
}

TEXT_FILE_LETTERS = "　　a　　 b　　 c　　 d　　 e　　 f　　 g　　h"
HTML_FILE_LETTERS = "　　 a　　　　b　　　 c　　　 d　　　　e　　　 f　　　　g　　　 h"
WIDE_FILE_LETTERS = "　　a　　b　　　c　　d　　　e　　f　　　g　　h"


def board_diagram(position: dict[str, str]) -> str:
    """The diagram of `position` (square name to code, empty squares left out) with every
    option off, in the layout of INITIAL_DIAGRAM."""
    lines = ["┌──┬──┬──┬──┬──┬──┬──┬──┐"]
    for rank in "87654321":
        if rank != "8":
            lines.append("├──┼──┼──┼──┼──┼──┼──┼──┤")
        lines.append("│" + "".join((position.get(f + rank) or "＿＿") + "│" for f in "abcdefgh"))
    lines.append("└──┴──┴──┴──┴──┴──┴──┴──┘")
    return "".join(line + "\r\n" for line in lines)


def settings_file(text=False, html=False, star=False, legend=False, numbers=True, captured=False, box=False,
                  colours=True) -> bytes:
    """pelmo.ini as the program writes it; the defaults are those of a first start."""
    def truth(value):
        return "#TRUE#" if value else "#FALSE#"
    lines = ['"1.21"', ",".join(map(truth, (text, html, star, legend))),
             ",".join(map(truth, (numbers, captured, box, colours))), ",".join(['""'] * 6)] + [",".join(['""'] * 10)] * 4
    return "".join(line + "\r\n" for line in lines).encode("ascii")


# The settings of a first start, byte for byte.
DEFAULT_SETTINGS = (
    b'"1.21"\r\n'
    b"#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n"
    b"#TRUE#,#FALSE#,#FALSE#,#TRUE#\r\n"
    b'"","","","","",""\r\n'
    + b'"","","","","","","","","",""\r\n' * 4
)
