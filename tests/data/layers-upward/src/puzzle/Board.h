// The folder the upward include reaches.
#pragma once
