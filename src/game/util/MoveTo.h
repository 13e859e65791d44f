// MoveTo: an empty record naming a move tween; it carries no settings of its own.
#pragma once

struct MoveTo {};
